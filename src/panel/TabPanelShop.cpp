/*
 * Lists the goods in the character's shopTabs and, for the selected row, gathers the commands to
 * buy, learn, receive, sell or consign it. kind and shopType steer the flow: the consign view
 * reads the player's own goods from a fixed tab, while the last tab of a shop outside the market
 * shows the inventory through the bag code when there is no second panel. fireShop finds the item,
 * stores it in infoItem and hands its commands to openItemMenu. When a row is painted, status and
 * prices come first, and what they occupy on the name's line limits the room left for the name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoStatScreen.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"

// The shops, the consignment market and my consigned items.

namespace {
constexpr int32_t kRow = 0xE7DFD2, kBox = 0x987B55, kSelectedRow = 0xF9FF4A, kSelectedBox = 0x919600;
// The first three are values of shopType; kMyItemsTab is an index into the character's shopTabs.
constexpr int32_t kMarketType = 2, kReceiveType = 4, kAltBuyType = 8, kMyItemsTab = 4;
constexpr int32_t kCentre = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;

void drawText(DrawContext& g, const std::shared_ptr<BitmapFont>& font, const std::string& s, int32_t x, int32_t y,
              int32_t align) {
    if (font) font->drawString(g, s, x, y, align);
}
void drawPicture(DrawContext& g, const PicturePtr& picture, int32_t x, int32_t y) {
    if (picture) g.drawImage(picture, x, y, kCentre);
}

// An option that is null or has no template gives -1, so callers can compare ids without checking
// first.
int32_t optionId(const ItemOptionPtr& option) {
    return option && option->template_ ? option->template_->id : -1;
}

// The last tab of a narrow shop lists my items for sale.
bool isSellingTab(const TabPanel& panel) {
    // initShopList and paintShop share this test, so the rows are sized for the same list that is
    // painted.
    return panel.kind == TabPanel::PANEL_SHOP && panel.currentTab == panel.tabCount() - 1 && !MainCanvas::panel2 &&
           panel.shopType != kMarketType;
}

int32_t inventoryCount() {
    const auto me = Char::getOwnCharacter();
    return me ? static_cast<int32_t>(me->bodyItems.size() + me->bagItems.size()) : 0;
}

std::shared_ptr<Item> rowOf(const std::vector<std::shared_ptr<Item>>* items, int32_t row) {
    if (!items || row < 0 || row >= static_cast<int32_t>(items->size())) return nullptr;
    return (*items)[static_cast<size_t>(row)];
}

// A buy command of one price, then its buy-many command, answered by the assistant's count prompt.
void addBuyPair(ObjectList<Command>& commands, const std::shared_ptr<TabPanel>& panel, const std::shared_ptr<Item>& item,
                int32_t action, int64_t price, const std::string& currency) {
    const std::string shortPrice = GameMath::formatNumberShort(price);
    // An empty currency, as passed for special prices, leaves out the last line of the caption.
    const std::string unit = currency.empty() ? "" : "\n" + currency;
    commands.add(std::make_shared<Command>(TextTable::buyWithText + "\n" + shortPrice + unit, panel, action, item));
    auto prompt = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"Nhập Số Item Cần Mua", "Chỉ Được Nhập Số"});
    // Buying many is answered by the assistant's screen and not by the panel, and the payload is
    // the pair of prompt texts instead of the item.
    commands.add(std::make_shared<Command>("Mua Nhiều\n" + shortPrice + unit + "/1", AutoStatScreen::getInstance(), 5,
                                           prompt));
}
}  // namespace

// Returns a pointer into the character's own tabs, or null without a character or for a tab out of
// range. It holds only while shopTabs is unchanged, so callers use it at once and do not store it.
const std::vector<std::shared_ptr<Item>>* TabPanel::shopTabItems(int32_t tab) const {
    const auto me = Char::getOwnCharacter();
    if (!me || tab < 0 || tab >= static_cast<int32_t>(me->shopTabs.size())) return nullptr;
    return &me->shopTabs[static_cast<size_t>(tab)];
}

void TabPanel::showShop(int32_t shopKind) {
    kind = PANEL_SHOP;
    setPosition(0);
    initShopList();
    currentTab = 0;
    shopType = shopKind;
}

// The rows come from kMyItemsTab whatever currentTab says. shopType is set to the market so that
// fireShop and paintShop treat them as consigned goods.
void TabPanel::showConsign() {
    kind = PANEL_CONSIGN;
    setPosition(1);
    initConsignList();
    shopType = kMarketType;
    currentTab = 0;
}

namespace {
// Ten rows make 240 pixels, so a list 180 high gets a scrollMaxY of 60; a remembered scroll of 90
// is pulled back to 60, and -30 to 0. A negative currentTab is read as tab 0, which keeps the cast
// to an unsigned index from wrapping.
void sizeShopRows(TabPanel& panel, int32_t rows) {
    panel.rowHeight = 24;
    panel.rowCount = rows;
    panel.scrollMaxY = std::max(0, rows * 24 - panel.listH);
    const auto tab = static_cast<size_t>(std::max(panel.currentTab, 0));
    const int32_t remembered = tab < panel.tabScrollY.size() ? panel.tabScrollY[tab] : 0;
    panel.scrollY = panel.scrollTargetY = std::clamp(remembered, 0, panel.scrollMaxY);
    panel.selected = MainCanvas::isTouch ? -1 : 0;
}
}  // namespace

void TabPanel::initShopList() {
    if (isSellingTab(*this)) {
        // The inventory is shown in pages, so the number of rows comes from pageRowCount and not
        // straight from the number of items.
        sizeShopRows(*this, pageRowCount(inventoryCount()));
        return;
    }
    const auto* items = shopTabItems(currentTab);
    sizeShopRows(*this, items ? static_cast<int32_t>(items->size()) : 0);
}

void TabPanel::initConsignList() {
    const auto* items = shopTabItems(kMyItemsTab);
    sizeShopRows(*this, items ? static_cast<int32_t>(items->size()) : 0);
}

// The cases are tried in a fixed order and the first that fits decides: special buy, receive shop,
// gold or gem price, potential price, free. item must not be null.
void TabPanel::addShopCommands(ObjectList<Command>& commands, const std::shared_ptr<Item>& item) {
    const auto self = shared_from_this();
    const auto add = [&](const std::string& caption, int32_t action) {
        commands.add(std::make_shared<Command>(caption, self, action, item));
    };
    if (item->isSpecialBuy) {
        // A special-buy item without a positive special price gets no command, whatever its other
        // prices are.
        if (item->specialPrice > 0) addBuyPair(commands, self, item, 3005, item->specialPrice, "");
        return;
    }
    if (shopType == kReceiveType) {
        add(TextTable::receiveText, 30001);
        add(TextTable::clearCaption, 30002);
        add(TextTable::receiveAllText, 30003);
        return;
    }
    if (item->goldPrice != 0 || item->gemPrice != 0) {
        const bool market = shopType == kMarketType, alt = shopType == kAltBuyType;
        // The market marks a missing price with -1, other shops with zero or less. A market item
        // at gold 5000 and gem -1 gets one pair with action 10016; in a plain shop, gold 5000 and
        // gem 20 give two pairs with actions 3000 and 3001.
        const bool gold = market ? item->goldPrice != -1 : item->goldPrice > 0;
        const bool gem = market ? item->gemPrice != -1 : item->gemPrice > 0;
        // Ids 30001 and 30002 stand for buying here, but for receiving and clearing in the receive
        // shop above, so an action id alone does not tell which was meant.
        if (gold) addBuyPair(commands, self, item, market ? 10016 : alt ? 30001 : 3000, item->goldPrice, TextTable::goldText);
        if (gem) addBuyPair(commands, self, item, market ? 10017 : alt ? 30002 : 3001, item->gemPrice, TextTable::gemText);
    } else if (item->potentialPrice != 0) {
        add(TextTable::learnWithText + "\n" + GameMath::formatMoney(item->potentialPrice) + " \n" +
                TextTable::potentialText,
            3004);
    } else {
        // With no price of any kind the item is free, and it goes out under the same action as a
        // gold purchase in a plain shop.
        add(TextTable::receiveText + "\n" + TextTable::freeText, 3000);
    }
}

void TabPanel::addConsignCommands(ObjectList<Command>& commands, const std::shared_ptr<Item>& item) {
    const auto self = shared_from_this();
    const auto add = [&](const std::string& caption, int32_t action) {
        commands.add(std::make_shared<Command>(caption, self, action, item));
    };
    // Status 0 is an item not yet offered, 1 one on sale and 2 one already sold whose money can be
    // fetched. Other values add no command.
    switch (item->consignStatus) {
        case 0:
            // Option 87 alone picks the currency, so an item is offered either for gems or for
            // gold and never with both choices.
            item->hasOption(87) ? add(TextTable::consignByGemTwoLineText, 10013)
                                : add(TextTable::consignByGoldTwoLineText, 10012);
            break;
        case 1:
            add(TextTable::cancelConsignText, 10014);
            add(TextTable::upTopText, 10018);
            break;
        case 2: add(TextTable::getMoneyText, 10015); break;
        default: break;
    }
}

void TabPanel::fireShop() {
    // Cleared first, so that none of the early returns leaves the previous item behind.
    infoItem.reset();
    if (selected < 0) return;
    ObjectList<Command> commands;
    // The consign view counts as my items on any tab; otherwise it takes the last tab and no
    // second panel.
    const bool myItemsView = (currentTab >= tabCount() - 1 && !MainCanvas::panel2) || kind == PANEL_CONSIGN;
    if (myItemsView && shopType != 0) {
        const auto item = rowOf(shopTabItems(kind == PANEL_CONSIGN ? kMyItemsTab : currentTab), selected);
        // An empty slot among my consigned items does nothing.
        if (!item || !item->template_) return;
        infoItem = item;
        addConsignCommands(commands, item);
    } else if (myItemsView) {
        // Row 0 holds the page choice, so a tap there changes the page and opens no item menu.
        if (selected == 0) {
            selectBagPage(inventoryCount(), false);
            return;
        }
        const auto item = inventoryItemAt(selected);
        // An empty slot also closes the popup, since infoItem has been cleared and there is
        // nothing left to describe.
        if (!item || !item->template_) {
            infoPopup.reset();
            return;
        }
        infoItem = item;
        commands.add(std::make_shared<Command>(TextTable::saleText, shared_from_this(), 3002, item));
    } else {
        const auto item = rowOf(shopTabItems(currentTab), selected);
        if (!item || !item->template_) {
            infoPopup.reset();
            return;
        }
        infoItem = item;
        addShopCommands(commands, item);
    }
    openItemMenu(commands);
}

void TabPanel::paintShop(DrawContext& g) {
    if (isSellingTab(*this)) {
        paintBag(g);
        return;
    }
    const int32_t x = listX, w = listW;
    g.setClip(listX, listY, listW, listH);
    const bool market = shopType == kMarketType;
    const bool mine = market && (currentTab == kMyItemsTab || kind == PANEL_CONSIGN);
    const auto noItems = [&] {
        drawText(g, BitmapFont::tahoma_7_grey, TextTable::noItemsToBuyText, x + w / 2, listY + listH / 2 - 10,
                 BitmapFont::ALIGN_CENTER);
        paintScrollArrows(g);
    };
    if (market && isMainPanel()) {
        // Painted before the translation, so the hints stay in place while the list itself is
        // dragged. The same goes for the empty notice just below.
        if (currentTab <= 3 && MainCanvas::isTouch) paintPullHints(g);
        const auto* tab = shopTabItems(currentTab);
        if ((!tab || tab->empty()) && kind != PANEL_CONSIGN) return noItems();
    }
    g.translate(0, -scrollY);
    const auto* items = shopTabItems(mine ? kMyItemsTab : currentTab);
    if (mine && (!items || items->empty())) return noItems();
    const int32_t rows = items ? static_cast<int32_t>(items->size()) : 0;
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t y = listY + i * rowHeight;
        // Rows wholly outside the list are skipped; the 24-pixel margin keeps one that is partly
        // scrolled out. At scrollY 30, row 0 starts 30 pixels above the list and is skipped, while
        // row 1 starts 6 above and is drawn.
        if (y - scrollY < listY - 24 || y - scrollY > listY + listH) continue;
        const bool isSelected = i == selected;
        g.setColor(isSelected ? kSelectedRow : kRow);
        g.fillRect(x + 26, y, w - 26, 23);
        g.setColor(isSelected ? kSelectedBox : kBox);
        g.fillRect(x, y, 24, 23);
        const auto& item = (*items)[static_cast<size_t>(i)];
        // The boxes are already painted, so an empty slot still shows as a blank row.
        if (!item || !item->template_) continue;
        // For my items the status is painted while this argument is worked out, and its left end
        // becomes the limit for the name. Other rows start with the full width.
        paintShopItem(g, *item, y, mine ? paintConsignStatus(g, *item, y) : x + w);
    }
    paintScrollArrows(g);
}

// Shows how far the list is dragged past its ends. At the top, -1 to -50 gives the hold text and
// -51 the loading icon; at the bottom with scrollMaxY 60, 61 to 110 gives the text and 111 the
// icon. Within the normal range nothing is drawn.
void TabPanel::paintPullHints(DrawContext& g) {
    const int32_t cx = listX + listW / 2;
    if (scrollY < -50) {
        MainCanvas::paintLoadingIcon(cx, listY + 30, g);
    } else if (scrollY < 0) {
        drawText(g, BitmapFont::tahoma_7_grey, TextTable::holdDownText, cx, listY + 15, BitmapFont::ALIGN_CENTER);
    } else if (scrollY > scrollMaxY + 50) {
        MainCanvas::paintLoadingIcon(cx, listY + listH - 30, g);
    } else if (scrollY > scrollMaxY) {
        drawText(g, BitmapFont::tahoma_7_grey, TextTable::holdUpText, cx, listY + listH - 25, BitmapFont::ALIGN_CENTER);
    }
}

namespace {
// The left end of a text drawn right-aligned at right.
int32_t leftOf(const FontPtr& font, const std::string& text, int32_t right) {
    // Without a font no text is drawn, so the full width up to right remains free.
    return font ? right - font->getWidth(text) : right;
}
}  // namespace

// nameRight comes in as the caller's limit and is only ever lowered here. The name is therefore
// painted after the prices and clipped to what they leave. The item must have a template, which
// paintShop checks before the call.
void TabPanel::paintShopItem(DrawContext& g, const Item& item, int32_t y, int32_t nameRight) {
    const int32_t x = listX, w = listW, h = 23;
    const ItemTemplate& t = *item.template_;
    const bool market = shopType == kMarketType;
    const bool isRight = MainCanvas::panel2.get() == this;
    auto nameFont = item.isHighlighted && market && currentTab <= 3 && !isRight ? BitmapFont::tahoma_7b_green
                                                                                 : BitmapFont::tahoma_7_green2;
    std::string suffix;
    for (const auto& option : item.options) {
        const int32_t id = optionId(option);
        // Option 41 overrides the highlight font: parameters 1 to 4 pick codes 0, 2, 8 and 7, so 3
        // gives 8. The range test guards the array index, and if the option is repeated the last
        // one wins.
        if (id == 41 && option->param >= 1 && option->param <= 4)
            nameFont = fontForCode(std::array<int32_t, 4>{0, 2, 8, 7}[static_cast<size_t>(option->param - 1)]);
        if (id == 72) suffix = " [+" + std::to_string(option->param) + "]";
    }
    if (!item.options.empty() && (!market || item.consignStatus <= 1)) {
        const auto& first = item.options[0];
        const int32_t id = optionId(first);
        // Only the first option is written out, and ids 102 and 107 leave the line blank. The id
        // tests rely on optionId giving -1 for a missing template, while the pointer is tested on
        // its own.
        const std::string line = first && id != 102 && id != 107 ? first->getText() : "";
        // A negative compare turns the line red, except for type 5, which stays blue.
        const bool worse = item.compare < 0 && t.type != 5;
        drawText(g, worse ? BitmapFont::tahoma_7_red : BitmapFont::tahoma_7_blue, line, x + 31, y + 11,
                 BitmapFont::ALIGN_LEFT);
    }
    // What is drawn on the name's line, right-aligned before its icon.
    const auto onNameLine = [&](const FontPtr& font, const std::string& figure) {
        // With x 0 and w 170, a figure 40 pixels wide spans 115 to 155; nameRight drops to 115 and
        // the name is cut at 112.
        drawText(g, font, figure, x + w - 15, y + 1, BitmapFont::ALIGN_RIGHT);
        nameRight = std::min(nameRight, leftOf(font, figure, x + w - 15));
    };
    if (item.specialPrice > 0) {
        SmallImageStore::drawSmallImage(g, item.specialPriceIcon, x + w - 7, y + 9, 0, kCentre);
        onNameLine(BitmapFont::tahoma_7b_blue, GameMath::formatMoney(item.specialPrice));
    }
    // In the market, my own goods get their price from paintConsignStatus, so it is left out here.
    // In other shops a potential price hides the gold and gem figures.
    const bool pricesShown = market ? isMainPanel() && currentTab <= 3 : item.potentialPrice == 0;
    if ((item.goldPrice != 0 || item.gemPrice != 0) && pricesShown) {
        const auto money = [market](int64_t v) { return market ? GameMath::formatNumberShort(v) : GameMath::formatMoney(v); };
        // At least 1 is required, so the -1 that marks a missing market price is not painted as a
        // figure.
        const bool hasGold = item.goldPrice >= 1;
        if (hasGold) {
            drawPicture(g, goldImage, x + w - 7, y + 7);
            onNameLine(BitmapFont::tahoma_7b_yellow, money(item.goldPrice));
        }
        if (item.gemPrice >= 1) {
            // When both prices exist, the gem figure moves to the second line. It does not touch
            // the name there, so nameRight is lowered only when the gem price stands alone.
            drawPicture(g, gemImage, x + w - 7, hasGold ? y + 18 : y + 7);
            if (hasGold) {
                drawText(g, BitmapFont::tahoma_7b_green, money(item.gemPrice), x + w - 15, y + 12,
                         BitmapFont::ALIGN_RIGHT);
            } else {
                onNameLine(BitmapFont::tahoma_7b_green, money(item.gemPrice));
            }
        }
    }
    clipRowPart(g, y, x + 31, nameRight - 3);
    drawText(g, nameFont, "[" + std::to_string(t.templateID) + "]" + t.name + suffix, x + 31, y + 1,
             BitmapFont::ALIGN_LEFT);
    // The list's clip must be back before the icon is drawn: the icon lies left of x + 31, where
    // the name's clip would cut it away.
    clipList(g);
    SmallImageStore::drawSmallImage(g, t.iconID, x + 12, y + h / 2, 0, kCentre);
    const auto& countFont = BitmapFont::tahoma_7_yellow;
    // The font is tested here because its height is needed to set the count on the lower edge of
    // the icon box. A single item shows no count.
    if (item.quantity > 1 && countFont)
        countFont->drawString(g, std::to_string(item.quantity), x + 24, y + h - countFont->getHeight(),
                              BitmapFont::ALIGN_RIGHT);
    // Drawn at remainders 6 to 9, four of every ten ticks, which makes the mark blink.
    if (item.isNewMark && MainCanvas::gameTick % 10 > 5) drawPicture(g, newMarkImage, x + 12, y + 19);
}

// Paints the status word and the asking price at the row's right end and returns the word's left
// edge. With x 0 and w 170, a word 30 pixels wide ends at 165 and starts at 135, so 135 is
// returned. An item neither on sale nor sold paints nothing and returns the row's right edge.
int32_t TabPanel::paintConsignStatus(DrawContext& g, const Item& item, int32_t y) {
    const int32_t x = listX, w = listW;
    const auto price = [&](const PicturePtr& picture, const std::shared_ptr<BitmapFont>& font, int64_t value, int32_t top) {
        drawPicture(g, picture, x + w - 7, y + top + 6);
        drawText(g, font, GameMath::formatNumberShort(value), x + w - 15, y + top, BitmapFont::ALIGN_RIGHT);
    };
    int32_t left = x + w;
    if (item.consignStatus == 2) {
        drawText(g, BitmapFont::tahoma_7b_blue, TextTable::soldText, x + w - 5, y + 1, BitmapFont::ALIGN_RIGHT);
        left = leftOf(BitmapFont::tahoma_7b_blue, TextTable::soldText, x + w - 5);
    } else if (item.consignStatus == 1) {
        drawText(g, BitmapFont::tahoma_7_green, TextTable::sellingText, x + w - 5, y + 1, BitmapFont::ALIGN_RIGHT);
        left = leftOf(BitmapFont::tahoma_7_green, TextTable::sellingText, x + w - 5);
    } else {
        return left;
    }
    // Minus one means no price in that currency. Gold is tested first, so a gem price appears only
    // when there is no gold price.
    if (item.goldPrice != -1) {
        price(goldImage, BitmapFont::tahoma_7b_yellow, item.goldPrice, item.consignStatus == 2 ? 11 : 13);
    } else if (item.gemPrice != -1) {
        price(lockedGemImage, BitmapFont::tahoma_7b_red, item.gemPrice, 11);
    }
    return left;
}
