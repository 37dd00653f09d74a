/*
 * Turns an item into what the panel shows for it: a list row, a popup text and a comparison with
 * the piece worn. paintItemRow reads item->compare, which buildItemInfo sets through
 * compareWithEquipped. Option ids steer both views: 41 colours the name, 72 is the level, and 102
 * and 107 are stars. The glow functions at the end derive moving points from the game tick, so
 * they keep no timer of their own.
 */
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/Item.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "assistant/AutoAssistant.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "foundation/Wrapping.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

// Item rows and the item information popup, shared by every item list of the panel.

namespace {
constexpr int32_t kSelectedRow = 0xF9FF4A, kSelectedBox = 0x919600;
constexpr int32_t kAutoItemBox = 0x890EB7, kAutoItemSelectedBox = 0xFF1CFF;
constexpr int32_t kCombineBox = 0x5C482D, kCombineSelectedBox = 0x6B6F0B;
constexpr int32_t kBoxWidth = 34;

int32_t optionId(const ItemOptionPtr& option) {
    return option && option->template_ ? option->template_->id : -1;
}

// The last option of that id, or null.
ItemOptionPtr lastOption(const Item& item, int32_t id) {
    ItemOptionPtr found;
    for (const auto& option : item.options)
        if (optionId(option) == id) found = option;
    return found;
}

// The colour code an option 41 gives the name, -1 for none.
int32_t nameCode(int32_t param) {
    // Each result is a fontForCode number, and infoNameLines uses the same four in its marks, so
    // the two must change together: param 3 is code 8 in both.
    switch (param) {
        case 1: return 0;
        case 2: return 2;
        case 3: return 8;
        case 4: return 7;
        default: return -1;
    }
}

std::string levelSuffix(const Item& item, bool fromText) {
    const auto level = lastOption(item, 72);
    if (!level) return "";
    return " [+" + (fromText ? level->getText() : std::to_string(level->param)) + "]";
}

bool isStarOption(const ItemOptionPtr& option) {
    const int32_t id = optionId(option);
    return id == 102 || id == 107;
}

std::string optionLine(const Item& item, const TabPanel::ItemRowStyle& style) {
    std::string line;
    const auto& options = item.options;
    if (!options.empty() && options[0] && (style.showsFirstAlways || !isStarOption(options[0])))
        line = options[0]->getText();
    // Short rows look at options 0 and 1 only. A star option at index 1 is dropped, not replaced
    // by the next one.
    const size_t last = style.showsAllFurther ? options.size() : std::min<size_t>(options.size(), 2);
    for (size_t i = 1; i < last; ++i)
        if (options[i] && !isStarOption(options[i])) line += "," + options[i]->getText();
    return line;
}

const std::string& raceText(int32_t race) {
    switch (race) {
        case 0: return TextTable::earthOnlyText;
        case 1: return TextTable::sylvanOnlyText;
        default: return TextTable::ardorianOnlyText;
    }
}

// The name lines of the information text: one per option 41 of a known value, else the plain one.
std::string infoNameLines(const Item& item, const std::string& name) {
    static constexpr std::array<const char*, 4> kMarks{"|0|1|", "|2|1|", "|8|1|", "|7|1|"};
    if (item.options.empty() || !lastOption(item, 41)) return "|0|1|" + name;
    std::string lines;
    for (const auto& option : item.options) {
        if (optionId(option) != 41 || option->param < 1 || option->param > 4) continue;
        // Each name line starts a line of its own.
        if (!lines.empty()) lines += "\n";
        lines += kMarks[static_cast<size_t>(option->param - 1)] + name;
    }
    return lines;
}

// Option lines of the information text; options 102 and 107 fill the popup's stars instead.
std::string infoOptionLines(const Item& item, NpcTextBubble& popup) {
    std::string lines;
    for (const auto& option : item.options) {
        if (!option || !option->template_) continue;
        // Names starting with $ take their own path: param 1 and param 0 choose between two marks,
        // and other values print no line.
        if (option->template_->name.rfind('$', 0) == 0) {
            if (option->param == 1) lines += "\n|1|1|" + option->getTextPlain();
            if (option->param == 0) lines += "\n|0|1|" + option->getTextPlain();
            continue;
        }
        const std::string text = option->getText();
        const int32_t id = option->template_->id;
        // Option 72 is already part of the name through levelSuffix, so a line here would show it
        // twice.
        if (text.empty() || id == 72) continue;
        if (id == 107) {
            popup.filledStars = static_cast<int8_t>(option->param);
        } else if (id == 102) {
            popup.starCount = static_cast<int8_t>(option->param);
        } else {
            lines += "\n|1|1|" + text;
        }
    }
    return lines;
}

std::string powerLines(int32_t required, int64_t power) {
    // A need of 0 or 1 adds just an empty marked line. Need 1500 with power 1500 prints one line;
    // with power 1200 it prints the need under mark 3 and a second line with the player's power.
    if (required <= 1) return "\n|6|1|";
    const std::string need = TextTable::powerRequiredText + ": " + std::to_string(required);
    if (power >= required) return "\n|6|1|" + need;
    return "\n|3|1|" + need + "\n|3|1|" + TextTable::yourPowerText + ": " + std::to_string(power);
}

bool isAutoListed(const ItemTemplate& t) {
    const AutoItemEntry entry{t.iconID, t.templateID};
    const auto& list = AutoAssistant::autoItemList;
    return std::find(list.begin(), list.end(), entry) != list.end();
}

void drawText(DrawContext& g, const std::shared_ptr<BitmapFont>& font, const std::string& s, int32_t x, int32_t y,
              int32_t align) {
    if (font) font->drawString(g, s, x, y, align);
}
}  // namespace

int32_t TabPanel::compareWithEquipped(const Item& item) { return compareWithEquipped(&item); }

// Returns how far the first option is above that of the worn piece, 0 for items that are not
// equipment and -1 when there is no first option. Those early returns leave isBetterThanEquipped
// as it was. Param 120 against a worn 100 gives 20 and true; an equal piece gives 0 and also true.
int32_t TabPanel::compareWithEquipped(const Item* item) {
    if (!item) return -1;
    if (!item->isEquipType()) return 0;
    if (item->options.empty() || !item->options[0]) return -1;
    ItemOption& first = *item->options[0];
    const int32_t firstId = optionId(item->options[0]);
    // Options 22 and 23 are converted to table entries 6 and 7 with a thousandfold param: 5
    // becomes 5000. The change is written into the item itself, so rows and popups made afterwards
    // show the new option.
    if (firstId == 22 || firstId == 23) {
        const auto& table = GameScreen::optionTemplates;
        const size_t index = firstId == 22 ? 6 : 7;
        if (index < table.size()) first.template_ = table[index];
        first.param = Wrapping::mul(first.param, 1000);
    }
    const auto me = Char::getOwnCharacter();
    if (me) {
        for (const auto& worn : me->bodyItems) {
            if (!worn || worn->options.empty() || !worn->options[0] || !worn->template_) continue;
            // The first worn piece of the same type with a usable first option decides; the option
            // ids of the two are not compared.
            if (worn->template_->type != item->template_->type) continue;
            const int32_t difference = Wrapping::sub(first.param, worn->options[0]->param);
            isBetterThanEquipped = difference >= 0;
            return difference;
        }
    }
    // Nothing comparable is worn, so the whole param counts as the gain.
    isBetterThanEquipped = true;
    return first.param;
}

void TabPanel::buildItemInfo(const std::shared_ptr<Item>& item) {
    // The popup is replaced before the item is checked, so a null item leaves an empty popup
    // instead of the previous text.
    infoPopup = std::make_shared<NpcTextBubble>();
    if (!item || !item->template_) return;
    const ItemTemplate& t = *item->template_;
    const auto me = Char::getOwnCharacter();
    std::string text;
    // The race line appears only for a race other than the player's. The range check is also what
    // lets raceText treat its default as race 2.
    if (me && t.gender != me->planet && t.gender >= 0 && t.gender <= 2) text += "\n|7|1|" + raceText(t.gender);
    text += infoNameLines(*item, t.name + levelSuffix(*item, false));
    text += infoOptionLines(*item, *infoPopup);
    text += powerLines(t.strRequire, me ? me->power : 0);
    // This may rewrite the first option, so the option lines above still show it as it was before
    // the call.
    item->compare = compareWithEquipped(*item);
    text += "\n--\n|6|" + t.description;
    if (!item->extraInfo.empty()) {
        if (!t.description.empty()) text += "\n--";
        text += "\n|2|" + item->extraInfo;
    }
    if (infoPopup->filledStars > 0) text += "\n\n";
    layoutInfoPopup(infoPopup, text);
    infoParts.clear();
    infoCharacter.reset();
    infoIconId = t.iconID;
}

void TabPanel::setReceivedCount(int32_t received, int32_t needed) {
    if (!infoPopup || infoPopup->lines.empty()) return;
    // Overwrites the last laid out line in place, without a new layout, so that line must be one
    // that may be replaced. Receiving 3 of 10 ends in "3/10".
    infoPopup->lines.back() =
        TextTable::receivedDoneText + " " + std::to_string(received) + "/" + std::to_string(needed);
}

void TabPanel::openItemMenu(const ObjectList<Command>& commands) {
    if (!infoItem) {
        infoPopup.reset();
        return;
    }
    if (const auto me = Char::getOwnCharacter())
        me->setParts(infoItem->extra1, infoItem->extra2, infoItem->extra3, infoItem->extra4);
    // The menu opens at the lower edge of the selected row: with listY 80, rowHeight 24, selected
    // 2 and scrollY 30 that is 80 + 72 - 30 = 122.
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
    buildItemInfo(infoItem);
}

std::shared_ptr<BitmapFont> TabPanel::fontForCode(int32_t code) {
    switch (code) {
        case 0: return BitmapFont::tahoma_7b_brown;
        case 1: return BitmapFont::tahoma_7b_green;
        case 2: return BitmapFont::tahoma_7b_blue;
        case 3: return BitmapFont::tahoma_7_red;
        case 4: return BitmapFont::tahoma_7_green;
        case 5: return BitmapFont::tahoma_7_blue;
        case 7: return BitmapFont::tahoma_7b_red;
        case 8: return BitmapFont::tahoma_7b_yellow;
        default: return BitmapFont::tahoma_7;
    }
}

int32_t TabPanel::levelGroup(int32_t value) {
    if (value <= 8) return 0;
    if (value >= 14) return 6;
    // Entry 0 belongs to value 9, so 12 reads entry 3 and gives group 3. The two tests above keep
    // the index within 0 to 4.
    static constexpr std::array<int32_t, 5> kGroups{4, 1, 5, 3, 2};
    return kGroups[static_cast<size_t>(value - 9)];
}

int32_t TabPanel::levelColour(int32_t group) {
    static constexpr std::array<int32_t, 6> kColours{0x2A8600, 0x6C0099, 0xBF4E02, 0x135D9A, 0xCAA200, 0xB10000};
    // Group 0, for values up to 8, has no colour; the -1 makes paintItemRow keep the box colour it
    // had.
    return group >= 1 && group <= 6 ? kColours[static_cast<size_t>(group - 1)] : -1;
}

// Paints back to front, so a step moved earlier may be covered by a later one. A slot without an
// item or template stops after the box, and a locked row is never shown as selected.
void TabPanel::paintItemRow(DrawContext& g, const Item* item, int32_t row, int32_t y, const ItemRowStyle& style) {
    const int32_t x = listX, w = listW, h = rowHeight - 1;
    const bool isSelected = row == selected && !style.isLocked;
    g.setColor(isSelected ? kSelectedRow : style.rowColour);
    g.fillRect(x + kBoxWidth + 2, y, w - kBoxWidth - 2, h);
    int32_t box = isSelected ? kSelectedBox : style.boxColour;
    const bool hasItem = item && item->template_;
    // The last rule that applies wins: selection, then level, then the auto list. A selected item
    // of level 12 that is not auto listed keeps its level colour in the box and shows the
    // selection only in the row bar.
    if (hasItem && !style.isLocked) {
        const auto level = lastOption(*item, 72);
        if (level && level->param > 0 && levelColour(levelGroup(level->param)) != -1)
            box = levelColour(levelGroup(level->param));
        if (style.marksAutoItems && isAutoListed(*item->template_))
            box = isSelected ? kAutoItemSelectedBox : kAutoItemBox;
    }
    g.setColor(box);
    g.fillRect(x, y, kBoxWidth, h);
    if (!hasItem) return;
    const auto& main = MainCanvas::panel;
    // This depends on what the main panel shows, not on this panel, and covers the box colour
    // chosen above.
    if (style.marksAutoItems && main && main->kind == PANEL_COMBINE && item->isSelected) {
        g.setColor(isSelected ? kCombineSelectedBox : kCombineBox);
        g.fillRect(x, y, kBoxWidth, h);
    }
    const ItemTemplate& t = *item->template_;
    auto nameFont = BitmapFont::tahoma_7_green2;
    for (const auto& option : item->options)
        if (optionId(option) == 41 && nameCode(option->param) != -1) nameFont = fontForCode(nameCode(option->param));
    drawText(g, nameFont, "[" + std::to_string(t.templateID) + "]" + t.name + levelSuffix(*item, style.suffixFromText),
             x + 41, y + 1, BitmapFont::ALIGN_LEFT);
    if (!item->options.empty()) {
        const bool worse = item->compare < 0 && t.type != 5;
        drawText(g, worse ? BitmapFont::tahoma_7_red : BitmapFont::tahoma_7_blue, optionLine(*item, style), x + 41,
                 y + 11, BitmapFont::ALIGN_LEFT);
    }
    SmallImageStore::drawSmallImage(g, t.iconID, x + 17, y + h / 2, 0,
                                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    for (const auto& option : item->options) paintItemMarks(g, optionId(option), x, y, h);
    for (const auto& option : item->options)
        if (option) paintStarGlow(g, optionId(option), option->param, x, y, kBoxWidth, h);
    const auto& countFont = BitmapFont::tahoma_7_yellow;
    if (item->quantity > 1 && countFont)
        countFont->drawString(g, std::to_string(item->quantity), x + kBoxWidth, y + h - countFont->getHeight(),
                              BitmapFont::ALIGN_RIGHT);
}

void TabPanel::paintItemMarks(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t h) {
    if (id < 34 || id > 36) return;
    static constexpr std::array<const char*, 3> kPaths{"/mainImage/o_1.png", "/mainImage/o_2.png",
                                                       "/mainImage/o_3.png"};
    PicturePtr* marks[] = {&markImage34, &markImage35, &markImage36};
    const auto drawOrLoad = [&](PicturePtr& picture, const char* path) {
        // The paint that first needs a picture only loads it, and later paints draw it; while it
        // stays null, loading is tried again. The base is handled first so that the mark lies over
        // it.
        if (!picture) {
            picture = SysUtil::createImage(path);
            return;
        }
        g.drawImage(picture, x, y + h, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_BOTTOM);
    };
    drawOrLoad(markBaseImage, "/mainImage/o_0.png");
    drawOrLoad(*marks[id - 34], kPaths[static_cast<size_t>(id - 34)]);
}

void TabPanel::paintStarGlow(DrawContext& g, int32_t id, int32_t value, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Values up to 7 have no glow; beyond that each star adds a point, so 10 gives 3 points in the
    // colours of group 1.
    if (id == 102 && value > 7) paintGlow(x, y, w, h, value - 7, levelGroup(value), g);
}

void TabPanel::paintGlow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t count, int32_t group, DrawContext& g) {
    if (count <= 0 || w <= 0 || h <= 0 || group < 0 || group >= static_cast<int32_t>(GLOW_COLOURS.size())) return;
    // The count comes from a server value: no more points than the box has perimeter pixels.
    const int32_t perimeter = 2 * (w + h);
    count = std::min(count, perimeter);
    // More than 4 points get a trail of 2 squares each, fewer get one square per GLOW_SIZES entry.
    // A 34 by 23 box has a perimeter of 114, so 3 points start at 0, 38 and 76. The cap above
    // keeps that spacing at 1 or more.
    glowTrail = count > 4 ? 2 : static_cast<int32_t>(GLOW_SIZES.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t start = i * (perimeter / count);
        for (int32_t j = 0; j < glowTrail; ++j) {
            const int32_t size = GLOW_SIZES[static_cast<size_t>(j)];
            const int32_t inset = size > 1 ? size / 2 + 1 : 1;
            // Each further trail square is where the head was 4 ticks earlier, so t can be
            // negative in the first ticks.
            const int32_t t = MainCanvas::gameTick - 4 * j;
            g.setColor(GLOW_COLOURS[static_cast<size_t>(group)][static_cast<size_t>(j)]);
            g.fillRect(x + glowOffsetX(start, t, w, h, inset), y + glowOffsetY(start, t, w, h, inset), size, size);
        }
    }
}

// The point's place on the clockwise walk around the box; a negative position walks the left edge.
namespace {
int32_t walkPosition(int32_t start, int32_t t, int32_t w, int32_t h) {
    const int32_t perimeter = 2 * w + 2 * h;
    return (start + t) % perimeter;
}
}  // namespace

int32_t TabPanel::glowOffsetX(int32_t start, int32_t t, int32_t w, int32_t h, int32_t inset) {
    if (w <= 0 || h <= 0) return 0;
    const int32_t p = walkPosition(start, t, w, h);
    // The walk goes along the top, right, bottom and left edges. With w 34 and h 23 these begin at
    // 0, 34, 57 and 91. Position 80 is on the bottom, where x runs backwards: with inset 1 it is
    // 33 - 57 % 34 = 10.
    if (p >= 0 && p < w) return p % w;
    if (p >= w && p < w + h) return w - inset;
    if (p >= w + h && p < 2 * w + h) return w - inset - ((p - h) % w);
    return 0;
}

int32_t TabPanel::glowOffsetY(int32_t start, int32_t t, int32_t w, int32_t h, int32_t inset) {
    if (w <= 0 || h <= 0) return 0;
    const int32_t p = walkPosition(start, t, w, h);
    // Splits the walk at the same places as glowOffsetX, so both need the same arguments. In that
    // 34 by 23 box, position 40 is on the right edge at y 6, and position 100 climbs the left edge
    // at 22 - 32 % 23 = 13.
    if (p >= 0 && p < w) return 0;
    if (p >= w && p < w + h) return p % w;
    if (p >= w + h && p < 2 * w + h) return h - inset;
    return h - inset - ((p - 2 * w) % h);
}
