/*
 * Runs the panel's single text entry box, from opening it to acting on what was typed. The openers
 * share one ChatInput, made on first use and then reused, and give it a title, hint, input type
 * and length limit. The title is also the state: onChatText compares it with a table of titles to
 * choose the handler, so openers and table must agree to the last space. Handlers share the typed
 * text and its parsed number, and answer whether the box stays open. Consigning a stack takes two
 * rounds, quantity first and price second.
 */
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ClanIconDialog.h"
#include "actors/ClanInfo.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/CodePoints.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/PanelKeys.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"

namespace {

RequestSender& req() { return RequestSender::getInstance(); }

// A decimal int; none for any other text or a number too large for an int.
std::optional<int32_t> parseInt(const std::string& text) {
    // from_chars stops at the first character it cannot use, so success alone is not enough: for
    // "12a" it reads 12 and leaves ptr at the a, which the ptr check turns into none. "3000000000"
    // fails as out of range, and empty text or "+5" fails as no number. A leading minus is
    // accepted.
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void addInfo(const std::string& text, int32_t kind) {
    if (const auto& bar = GameScreen::infoBar) bar->addInfo(text, kind);
}

std::string templateName(const ItemPtr& item) {
    return item && item->template_ ? item->template_->name : std::string();
}

}  // namespace

void TabPanel::openInputBox(const std::string& boxTitle, const std::string& hint) {
    // Position, commands and listener are set once, when the box is made; later calls only change
    // the texts, the input type and the limit.
    if (!inputBox) {
        inputBox = std::make_shared<ChatInput>();
        inputBox->textField->y = MainCanvas::h - ChatInput::getInstance()->textField->height - 35;
        inputBox->initCommands();
        inputBox->chatListener = std::static_pointer_cast<ChatListener>(MainCanvas::panel);
    }
    inputBox->title = boxTitle;
    inputBox->textField->hint = hint;
    inputBox->caption.clear();
    inputBox->isShown = true;
    inputBox->textField->maxLen = 500;
    inputBox->textField->setInputType(TextField::TYPE_NUMERIC);
    // Nine digits reach 999999999 at most, below the int limit of 2147483647, so a number typed
    // under this limit fits.
    inputBox->textField->maxLen = 9;
    if (Main::isWindowsPhone) inputBox->textField->hint = boxTitle;
    if (!Main::isPC) inputBox->openWithText(shared_from_this(), "");
}

void TabPanel::openTradeQuantityInput() {
    openInputBox(TextTable::enterTradeQuantityText, TextTable::enterQuantityText);
    // Lifts the nine digit limit again. A number too long for an int then reaches addTradeQuantity
    // as none, not as a wrapped value.
    inputBox->textField->maxLen = 500;
}

void TabPanel::openTradeMoneyInput() {
    openInputBox(TextTable::enterTradeMoneyText, TextTable::enterMoneyText);
    inputBox->textField->setText("");
}

// The box goes back to plain text and closes.
static void resetToText(ChatInput& box) {
    box.textField->maxLen = 500;
    box.textField->setInputType(TextField::TYPE_ANY);
    box.isShown = false;
}

void TabPanel::onChatCancel() {
    if (!inputBox) return;
    // The box is shared, so the numeric type and short limit must not carry over to the next
    // entry. isShown is left as it is.
    inputBox->textField->maxLen = 500;
    inputBox->textField->setInputType(TextField::TYPE_ANY);
}

void TabPanel::onChatText(const std::string& text, const std::string&) {
    if (!inputBox) return;
    auto& box = *inputBox;
    // An empty entry closes the box without running a handler.
    if (box.textField->text.empty() || text.empty()) {
        box.isShown = false;
        return;
    }
    const auto number = parseInt(text);
    const std::string& boxTitle = box.title;
    // Each handler answers whether the box stays open.
    using Handler = std::function<bool()>;
    // The handlers capture locals of this call by reference, so the table must not be kept beyond
    // it.
    const std::vector<std::pair<std::string, Handler>> handlers{
        {"Nhập Số Sao Cần Đập",
         [&] {
             if (!number) return false;
             AutoAssistant::upgradeTargetStars = *number;
             addInfo("Đập " + templateName(AutoAssistant::upgradeItem) + " Đến " +
                                                 std::to_string(*number) + " Sao",
                                             0);
             return false;
         }},
        {"Nhập Chỉ Số Nội Tại",
         [&] {
             if (!number) return false;
             AutoAssistant::intrinsicTargetPercent = *number;
             addInfo(
                 "Dừng khi chỉ số của nội tại đã chọn >= " + std::to_string(*number) + "%", 0);
             return false;
         }},
        {"Nhập Số Item Cần Mua",
         [&] {
             if (!number) return false;
             AutoAssistant::buyCount = *number;
             addInfo("Auto Mua " + std::to_string(*number) + " Cái " +
                                                 templateName(AutoAssistant::buyItem),
                                             0);
             return false;
         }},
        {TextTable::enterClanNameText,
         [&] {
             WaitInfo::showWait();
             req().searchClan(text);
             return false;
         }},
        {TextTable::clanChatText,
         [&] {
             WaitInfo::showWait();
             req().sendClanChannel(0, text, -1);
             return false;
         }},
        {TextTable::enterNewClanNameText,
         [&] {
             if (!iconChooser) iconChooser = std::make_shared<ClanIconDialog>();
             // The name is only parked for the icon dialog; nothing is sent from here.
             ClanIconDialog::clanName = box.textField->text;
             iconChooser->show();
             return false;
         }},
        {TextTable::enterClanSloganText,
         [&] {
             const auto me = Char::getOwnCharacter();
             if (me && me->clan) req().sendAction46(4, me->clan->imageId, text);
             return false;
         }},
        {TextTable::enterSecurityPasswordText, [&] { return onSecurityPassword(number); }},
        {TextTable::worldChatCostText,
         [&] {
             req().sendText71(text);
             box.isShown = false;
             closeOrBack();
             return false;
         }},
        {TextTable::chatPlayerCaption,
         [&] {
             box.isShown = false;
             sendPrivateChat(text);
             return false;
         }},
        {TextTable::enterTradeQuantityText,
         [&] {
             addTradeQuantity(number);
             resetToText(box);
             return false;
         }},
        {TextTable::enterTradeMoneyText,
         [&] {
             addTradeMoney(number);
             resetToText(box);
             return false;
         }},
        {TextTable::consignByGoldText, [&] { return consignByGold(number, false); }},
        {TextTable::consignByGoldText + " ", [&] { return consignByGold(number, true); }},
        {TextTable::consignByGemText,
         [&] {
             confirmConsignByGem(false);
             return false;
         }},
        {TextTable::consignByGemText + "  ", [&] {
             confirmConsignByGem(true);
             return false;
         }},
        {TextTable::enterQuantityText + " ", [&] { return takeConsignQuantity(number, true); }},
        {TextTable::enterQuantityText + "  ", [&] { return takeConsignQuantity(number, false); }},
    };
    for (const auto& [handlerTitle, handler] : handlers) {
        // The match is exact because trailing spaces tell some titles apart: the quantity title
        // with one space leads to gold, with two spaces to gem. A title without an entry does
        // nothing and leaves the box open.
        if (handlerTitle != boxTitle) continue;
        if (!handler()) box.isShown = false;
        return;
    }
}

// Both failures show a dialog and return true, which keeps the box open for another try.
bool TabPanel::onSecurityPassword(const std::optional<int32_t>& number) {
    if (!number) {
        MainCanvas::startOKDialog(TextTable::passwordNumberText);
        return true;
    }
    // The length is taken from the text, not the number: "001234" parses to 1234 but still counts
    // six characters.
    if (CodePoints::count(inputBox->textField->text) != 6) {
        MainCanvas::startOKDialog(TextTable::securityPasswordSixText);
        return true;
    }
    req().setLockInventory(*number);
    resetToText(*inputBox);
    closeOrBack();
    return false;
}

void TabPanel::sendPrivateChat(const std::string& text) {
    // menuRow indexes whichever list belongs to the panel kind, and is checked against that list
    // as it is now, not as it was when the box opened. Other kinds send nothing.
    const auto* notes = kind == PANEL_FRIEND ? &friends : kind == PANEL_MESSAGE ? &messageLog : nullptr;
    if (!notes || menuRow < 0 || menuRow >= static_cast<int32_t>(notes->size())) return;
    const auto& note = (*notes)[static_cast<size_t>(menuRow)];
    const auto me = Char::getOwnCharacter();
    if (!note || !note->character || (me && note->character->id == me->id)) return;
    req().sendPrivateChat(text, note->character->id);
}

// Checks the amount against the player's gold before recording it: with 500 gold, 500 passes and
// 501 gets a dialog. A refusal leaves tradeMoney untouched and sends nothing.
void TabPanel::addTradeMoney(const std::optional<int32_t>& number) {
    if (!number) {
        MainCanvas::startOKDialog(TextTable::wrongAmountText);
        return;
    }
    const auto me = Char::getOwnCharacter();
    if (!me || me->gold < *number) {
        MainCanvas::startOKDialog(TextTable::notEnoughMoneyText);
        return;
    }
    tradeMoney = *number;
    req().sendTrade(2, -1, 255, *number);
}

bool TabPanel::consignByGold(const std::optional<int32_t>& number, bool withQuantity) {
    if (!infoItem || !number) return false;
    // Without a quantity round the item goes out as one piece; otherwise the consignQuantity that
    // takeConsignQuantity stored is used.
    req().sendConsignment(0, infoItem->shopId, 0, *number, withQuantity ? infoItem->consignQuantity : 1);
    return false;
}

// First round for a stack: it stores the quantity and raises a pending flag for the price round
// instead of opening the price box itself. Asking for 30 of 20 shows a dialog and keeps the box
// open; 20 is accepted and closes it.
bool TabPanel::takeConsignQuantity(const std::optional<int32_t>& number, bool byGold) {
    if (!infoItem || !number) return false;
    infoItem->consignQuantity = *number;
    if (*number > infoItem->quantity) {
        MainCanvas::startOKDialog(TextTable::wrongQuantityText);
        return true;
    }
    (byGold ? isConsignByGoldPending : isConsignByGemPending) = true;
    return false;
}

void TabPanel::confirmConsignByGem(bool withQuantity) {
    const auto number = inputBox ? parseInt(inputBox->textField->text) : std::nullopt;
    if (!number || !infoItem) {
        MainCanvas::startOKDialog(TextTable::wrongAmountText);
        if (inputBox) inputBox->isShown = false;
        return;
    }
    // The price must outlive the box, so it is kept on the item while the dialog waits. Command
    // 11001 is yes with a quantity, 11000 yes without, 11002 no.
    infoItem->consignPrice = *number;
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(
        TextTable::consignRubyText,
        std::make_shared<Command>(TextTable::yesCaption, self, withQuantity ? 11001 : 11000, nullptr),
        std::make_shared<Command>(TextTable::noCaption, self, 11002, nullptr));
}

void TabPanel::openConsignInput(bool byGold) {
    if (!infoItem) return;
    if (!inputBox) {
        openInputBox("", "");
        // openInputBox made the main panel the listener; if a second panel exists, that one must
        // get the text instead. This is settled only when the box is made here.
        const auto listener = MainCanvas::panel2 ? MainCanvas::panel2 : MainCanvas::panel;
        inputBox->chatListener = std::static_pointer_cast<ChatListener>(listener);
    }
    // A single piece goes straight to the price title. A stack is asked for its quantity first,
    // and the one or two spaces after the title tell onChatText whether gold or gem was meant.
    if (infoItem->quantity == 1) {
        inputBox->title = byGold ? TextTable::consignByGoldText : TextTable::consignByGemText;
        inputBox->textField->hint = TextTable::enterMoneyText;
    } else {
        inputBox->title = TextTable::enterQuantityText + (byGold ? " " : "  ");
        inputBox->textField->hint = TextTable::enterQuantityText;
    }
    inputBox->caption.clear();
    inputBox->isShown = true;
    inputBox->textField->maxLen = 500;
    inputBox->textField->setInputType(TextField::TYPE_NUMERIC);
    if (Main::isWindowsPhone) inputBox->textField->hint = inputBox->title;
    if (!Main::isPC) inputBox->openWithText(shared_from_this(), "");
}

// Second round for a stack. openConsignInput sets up the box and its title is then replaced by the
// price one, so the order matters; the added spaces select the handlers that use the stored
// quantity.
void TabPanel::openConsignPriceBox(bool byGold) {
    openConsignInput(byGold);
    if (!inputBox) return;
    inputBox->title = byGold ? TextTable::consignByGoldText + " " : TextTable::consignByGemText + "  ";
    inputBox->textField->hint = TextTable::enterMoneyText;
    inputBox->textField->setText("");
    // A price of at most nine digits, as an int holds it.
    inputBox->textField->maxLen = 9;
}

void TabPanel::openPrivateChat(const std::shared_ptr<CharacterNote>& note) {
    if (!note || !note->character) return;
    if (!inputBox) openInputBox("", "");
    inputBox->title = TextTable::chatPlayerCaption;
    inputBox->textField->hint = TextTable::chatWithText + " " + note->character->name;
    inputBox->caption.clear();
    inputBox->isShown = true;
    inputBox->textField->isFocused = true;
    // A box just made by openInputBox, or last used for a price, is numeric with a nine character
    // limit, so both must be set back for free text.
    inputBox->textField->maxLen = 500;
    inputBox->textField->setInputType(TextField::TYPE_ANY);
    if (!Main::isPC) inputBox->openWithText(shared_from_this(), "");
}

void TabPanel::updateInputBoxKeys() {
    if (!inputBox || !inputBox->isShown) return;
    auto& keys = MainCanvas::isKeyPressed;
    const auto act = [&](const CommandPtr& command, int32_t key) {
        if (command && (keys.at(static_cast<size_t>(key)) || command->isPressed())) command->perform();
    };
    act(inputBox->left, PanelKeys::leftSoft);
    act(inputBox->right, PanelKeys::back);
    act(inputBox->center, PanelKeys::current().fire);
    // A command above may have closed the box, so isShown is read again before the typed character
    // goes in. Zeroing the character keeps it from being entered twice.
    if (inputBox->isShown && MainCanvas::lastChar != 0) {
        inputBox->keyPress(MainCanvas::lastChar);
        MainCanvas::lastChar = 0;
    }
    // An open box takes all keys: clearing both arrays keeps later key handling from acting on
    // them too.
    MainCanvas::isKeyHold.fill(false);
    keys.fill(false);
}
