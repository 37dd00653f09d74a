/*
 * Draws the skill list of the panel and reacts to a press on one of its rows. Rows 0 to 4 are base
 * stats, row 5 is the intrinsic, and the class's skills follow; paintSkills and fireSkill both
 * rely on that layout. statCosts prices a stat row for painting as well as for the dialogs and
 * menus, so the list and the offers come from the same numbers. Firing a stat or skill row only
 * builds a dialog, a menu or an info popup, and the increase itself is left to the command codes
 * they carry.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "actors/Char.h"
#include "actors/CharClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"

// The skill tab of the main kind: five base stats, the current intrinsic and the class's skills.

namespace {

constexpr int32_t kRow = 0xE7DFD2, kSelectedRow = 0xF9FF4A, kIntrinsicRow = 0xFFD084,
                  kSelectedIntrinsicRow = 0xFFFB84;
// The skill template at index k sits at row k + 6, so row 8 shows index 2. The stat rows have to
// stay at 0 to 4, because statCosts, statName, statEnding and the icon table take the bare row
// number.
constexpr int32_t kIntrinsicRowIndex = 5, kFirstSkillRow = 6;

void write(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y, int32_t align = 0) {
    if (font) font->drawString(g, text, x, y, align);
}

// Saturates instead of wrapping: the shown price of a large base stays the largest, never negative.
int64_t mulSat(int64_t a, int64_t b) {
    // Leaving early on zero also keeps a zero b out of the division below.
    if (a == 0 || b == 0) return 0;
    constexpr int64_t top = std::numeric_limits<int64_t>::max();
    // The limit is tested by division before multiplying, because a signed product that overflows
    // is already undefined behaviour. Only positive factors are covered.
    if (a > 0 && b > 0 && a > top / b) return top;
    return a * b;
}

// The order of the cases must match statCosts and paintStatRow. The default serves row 4, but any
// other number ends there too.
const std::string& statName(int32_t row) {
    switch (row) {
        case 0: return TextTable::hpText;
        case 1: return TextTable::kiText;
        case 2: return TextTable::attackText;
        case 3: return TextTable::armorText;
        default: return TextTable::criticalText;
    }
}

const std::string& statEnding(int32_t row) {
    switch (row) {
        case 0: return TextTable::forHpText;
        case 1: return TextTable::forKiText;
        case 2: return TextTable::forAttackText;
        case 3: return TextTable::forArmorText;
        default: return TextTable::forCriticalText;
    }
}

// The list is zero-based while learnt levels count from 1, so the entry after level n is found at
// index n: a skill at level 3 finds level 4 at index 3. Gives null when the index is out of range
// or the referenced level no longer exists, so callers test the result.
SkillPtr levelOf(const SkillTemplate& t, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(t.levels.size())) return nullptr;
    return t.levels[static_cast<size_t>(index)].lock();
}

// Only the first '#' is replaced, so "Deals # damage" with 120 becomes "Deals 120 damage". A text
// without the mark comes back unchanged.
std::string withValue(const std::string& text, int32_t value) {
    std::string out = text;
    const auto at = out.find('#');
    if (at != std::string::npos) out.replace(at, 1, std::to_string(value));
    return out;
}

// The cost is a percentage when manaCostKind is 1 and a plain amount otherwise.
std::string kiCost(const SkillTemplate& t, const Skill& s) {
    return TextTable::kiConsumeText + std::to_string(s.manaCost) + (t.manaCostKind == 1 ? "%" : "");
}

std::string speedLine(const Skill& s) {
    return TextTable::speedText + ": " + std::to_string(s.cooldownMs) + TextTable::millisecondText;
}

}  // namespace

// Prices one, ten and a hundred increases of a stat. ten and hundred are filled in for rows 0 to 2
// only, the rows whose menu in fireBaseStat offers them. needed is the potential the player must
// hold before an increase is offered.
TabPanel::StatCosts TabPanel::statCosts(const Char& me, int32_t row) {
    StatCosts c;
    switch (row) {
        case 0:
        case 1: {
            const int64_t base = row == 0 ? me.baseHp : me.baseMp;
            // The sum is done in 64 bits, since the multiples below can outgrow 32 bits.
            c.one = base + 1000;
            // This is the closed sum of ten prices that rise by 20 each time. With a base of 100,
            // one is 1100 and ten is (22000 + 1800) / 2 = 11900, the same as 1100 + 1120 + ... +
            // 1280. The hundred below works alike: (220000 + 198000) / 2 = 209000.
            c.ten = (20 * c.one + 1800) / 2;
            c.hundred = (200 * c.one + 198000) / 2;
            c.amount = row == 0 ? me.hpPerPoint : me.mpPerPoint;
            break;
        }
        case 2: {
            const int64_t base = me.baseDamage, factor = me.pointCost;
            c.one = base * factor;
            // Here the price rises by one factor per step. With a base of 10 the sum 10 + 11 + ...
            // + 19 is (200 + 90) / 2 = 145, which is then multiplied by the factor.
            c.ten = ((20 * base + 90) / 2) * factor;
            c.hundred = ((200 * base + 9900) / 2) * factor;
            c.amount = me.damagePerPoint;
            break;
        }
        case 3:
            c.one = (static_cast<int64_t>(me.baseDefense) + 5) * 100000;
            c.needed = static_cast<int64_t>(me.baseDefense) * 1000 + 50000;
            c.amount = me.armorPerAdd;
            break;
        default:
            c.one = 50000000;
            // Each critical point already owned makes the next one five times dearer: 50000000 at
            // 0 and 1250000000 at 2. From 17 points on the product no longer fits in 64 bits, and
            // mulSat holds it at the maximum.
            for (int32_t i = 0; i < me.baseCritical; ++i) c.one = mulSat(c.one, 5);
            c.amount = me.critPerAdd;
            break;
    }
    // Row 3 has set its own threshold above; the other rows need exactly the price of one
    // increase.
    if (row != 3) c.needed = c.one;
    return c;
}

void TabPanel::fireSkill() {
    // A negative selection means that no row is chosen, as on a touch screen before a tap.
    if (selected < 0) return;
    const auto me = Char::getOwnCharacter();
    if (!me) return;
    if (me->state == 14) {
        MainCanvas::startOKDialog(TextTable::cannotActWhenDyingText);
        return;
    }
    // The tests run from the highest rows down, so the last branch is reached by row 5 alone.
    if (selected >= kFirstSkillRow) {
        fireSkillRow(*me);
    } else if (selected <= 2) {
        fireBaseStat(*me);
    } else if (selected <= 4) {
        fireDefenceStat(*me);
    } else {
        RequestSender::getInstance().sendByte112(0);
    }
}

// Offers what fits the skill's progress: learning, upgrading plus a shortcut, or only the shortcut
// once the top level is reached. The upgrade and learn commands carry the level to be gained,
// whereas the shortcut command carries the skill's template.
void TabPanel::fireSkillRow(const Char& me) {
    if (!me.charClass) return;
    const auto& templates = me.charClass->skillTemplates;
    // The caller has checked that selected is at least 6, so the subtraction cannot go negative
    // and wrap in the unsigned cast.
    const auto index = static_cast<size_t>(selected - kFirstSkillRow);
    if (index >= templates.size() || !templates[index]) return;
    const auto& t = templates[index];
    const auto self = shared_from_this();
    const auto learnt = me.findSkillByTemplate(t);
    ObjectList<Command> commands;
    SkillPtr next;
    if (learnt && learnt->level >= t->maxLevel) {
        commands.add(std::make_shared<Command>(TextTable::addShortcutText, self, 9003, learnt->template_));
        commands.add(std::make_shared<Command>(TextTable::closeCaption, 2));
    } else if (learnt) {
        // next stays null if that level cannot be found. The upgrade entry is then left out, but
        // the shortcut is still offered.
        next = levelOf(*t, learnt->level);
        if (next) commands.add(std::make_shared<Command>(TextTable::upgradeText, self, 9002, next));
        commands.add(std::make_shared<Command>(TextTable::addShortcutText, self, 9003, learnt->template_));
    } else {
        next = levelOf(*t, 0);
        if (next) commands.add(std::make_shared<Command>(TextTable::learnText, self, 9004, next));
    }
    // The menu opens at the lower edge of the selected row, with the scroll taken off: listY 80,
    // row height 24, row 6 and scroll 48 give 80 + 168 - 48 = 200. An unlearnt skill without a
    // first level has no commands and gets no menu, only the popup below.
    if (MainCanvas::menu && commands.size() > 0)
        MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
    showSkillInfo(*t, learnt.get(), next.get());
}

// The offer grows with the player's potential. For base HP 100 the steps are 1100, 11900 and
// 209000: with 1000 the player is refused, with 5000 a yes/no dialog offers one increase, with
// 50000 a menu offers one and ten, and from 209000 it also offers a hundred.
void TabPanel::fireBaseStat(const Char& me) {
    const auto c = statCosts(me, selected);
    const int64_t p = me.potential;
    if (p < c.one) {
        MainCanvas::startCancelDialogWithId(TextTable::onlyHaveText + std::to_string(p) + TextTable::practiceMoreText +
                                                std::to_string(c.one),
                                            0);
        return;
    }
    const auto self = shared_from_this();
    if (p < c.ten) {
        MainCanvas::startYesNoDialog(TextTable::wantToUseText + std::to_string(c.one) + TextTable::potentialToAddText +
                                         std::to_string(c.amount) + statEnding(selected),
                                     std::make_shared<Command>(TextTable::increaseText, self, 9000, nullptr),
                                     std::make_shared<Command>(TextTable::cancelCaption, self, 4007, nullptr));
        return;
    }
    ObjectList<Command> commands;
    const struct {
        int64_t times, cost;
        int32_t action;
    } entries[] = {{1, c.one, 9000}, {10, c.ten, 9006}, {100, c.hundred, 9007}};
    for (const auto& e : entries) {
        // Ten is known to be affordable here because the check above has returned otherwise, so
        // only the hundred needs a test.
        if (e.times == 100 && p < c.hundred) break;
        commands.add(std::make_shared<Command>(TextTable::increaseText + "\n" + std::to_string(c.amount * e.times) +
                                                         "\n" + statName(selected) + "\n-" + std::to_string(e.cost),
                                                     self, e.action, nullptr));
    }
    if (MainCanvas::menu) MainCanvas::menu->openAt(commands, panelX, listY + rowHeight * (selected + 1) - scrollY);
    showStatCostInfo(selected);
}

// Defence and critical are raised one step at a time, so there is a single yes/no question and no
// menu.
void TabPanel::fireDefenceStat(const Char& me) {
    const auto c = statCosts(me, selected);
    const int64_t p = me.potential;
    // The check uses needed, which for defence is a different figure from the price named in the
    // question.
    if (p < c.needed) {
        MainCanvas::startCancelDialogWithId(TextTable::onlyHaveText + TextFormat::formatNumber(p) +
                                                TextTable::practiceMoreText + TextFormat::formatNumber(c.needed),
                                            0);
        return;
    }
    const auto self = shared_from_this();
    MainCanvas::startYesNoDialog(TextTable::wantToUseText + TextFormat::formatNumber(c.one) +
                                     TextTable::potentialToAddText + std::to_string(c.amount) + statEnding(selected),
                                 std::make_shared<Command>(TextTable::increaseText, self, 9000, nullptr),
                                 std::make_shared<Command>(TextTable::cancelCaption, self, 4007, nullptr));
}

// Shows a text-only popup. The item, parts and character of an earlier popup are dropped first, so
// that they do not linger beside the new text.
void TabPanel::showPanelInfo(const std::string& text, int32_t iconId) {
    infoItem.reset();
    infoParts.clear();
    infoCharacter.reset();
    infoPopup = std::make_shared<NpcTextBubble>();
    layoutInfoPopup(infoPopup, text);
    infoIconId = iconId;
}

// Rows 3 and 4 have no such popup and are ignored, as is a call without an own character.
void TabPanel::showStatCostInfo(int32_t row) {
    const auto me = Char::getOwnCharacter();
    if (!me || row < 0 || row > 2) return;
    const std::string& gain = row == 0   ? TextTable::gain20HpText
                              : row == 1 ? TextTable::gain20MpText
                                         : TextTable::gainPowerPointText;
    showPanelInfo("|5|2|" + TextTable::useCaption + " " + std::to_string(statCosts(*me, row).one) + " " +
                      TextTable::potentialText + "\n|5|2|" + gain,
                  -1);
}

// learnt is null for an unlearnt skill, and next is null at the top level or when the level could
// not be found. A learnt skill shows its present values and then the next level's requirement and
// damage; an unlearnt one shows the first level in full.
void TabPanel::showSkillInfo(const SkillTemplate& t, const Skill* learnt, const Skill* next) {
    std::string text = "|0|" + t.name;
    for (const auto& line : t.descriptionLines) text += "\n|4|" + line;
    text += "\n--";
    if (learnt) {
        text += "\n|2|" + TextTable::skillLevelText + ": " + std::to_string(learnt->level);
        text += "\n|5|" + withValue(t.damageText, learnt->damage);
        text += "\n|5|" + kiCost(t, *learnt);
        text += "\n|5|" + speedLine(*learnt);
        text += "\n--";
        if (learnt->level >= t.maxLevel) {
            text += "\n|0|" + TextTable::maxLevelText;
        } else if (next) {
            text += "\n|1|" + TextTable::nextLevelRequiredText + GameMath::formatMoney(next->requiredPower) + " " +
                    TextTable::potentialText;
            text += "\n|4|" + withValue(t.damageText, next->damage);
        }
    } else {
        text += "\n|2|" + TextTable::notLearntText;
        if (next) {
            text += "\n|1|" + TextTable::requireText + GameMath::formatMoney(next->requiredPower) + " " +
                    TextTable::potentialText;
            text += "\n|4|" + withValue(t.damageText, next->damage);
            text += "\n|4|" + kiCost(t, *next);
            text += "\n|4|" + speedLine(*next);
        }
    }
    showPanelInfo(text, 0);
}

// Without a class there are no skill rows, but the six fixed rows are still painted.
void TabPanel::paintSkills(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    if (!me) return;
    const size_t skillCount = me->charClass ? me->charClass->skillTemplates.size() : 0;
    // The clip is set before the translation, so it stays on the list's place on screen while the
    // rows move beneath it.
    g.setClip(listX, listY, listW, listH);
    g.translate(0, -scrollY);
    for (int32_t i = 0; i < static_cast<int32_t>(skillCount) + kFirstSkillRow; ++i) {
        const int32_t y = listY + i * rowHeight;
        if (!isRowVisible(y)) continue;
        const bool isSelected = i == selected;
        if (i == kIntrinsicRowIndex) {
            g.setColor(isSelected ? kSelectedIntrinsicRow : kIntrinsicRow);
        } else {
            g.setColor(isSelected ? kSelectedRow : kRow);
        }
        // The left 30 pixels are left for the slot picture, and the height is one pixel short to
        // leave a line between rows.
        g.fillRect(listX + 30, y, listW - 30, rowHeight - 1);
        g.drawImage(GameScreen::skillSlotPicture, listX, y, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
        if (i < kIntrinsicRowIndex) {
            paintStatRow(g, *me, i, y);
        } else if (i == kIntrinsicRowIndex) {
            paintIntrinsicRow(g, y);
        } else {
            // This branch needs a row of 6 or more, which exists only when skillCount is above 0,
            // so charClass is not null here.
            paintSkillRow(g, *me, me->charClass->skillTemplates[static_cast<size_t>(i - kFirstSkillRow)], y);
        }
    }
    paintScrollArrows(g);
}

void TabPanel::paintStatRow(DrawContext& g, const Char& me, int32_t row, int32_t y) {
    static constexpr int32_t icons[] = {567, 569, 568, 721, 719};
    SmallImageStore::drawSmallImage(g, icons[row], listX + 4, y + 4, 0, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
    // The order must match the icon table above and the row numbers of statCosts. Row 4 skips this
    // table for its text and adds a percent sign.
    const int64_t bases[] = {me.baseHp, me.baseMp, me.baseDamage, me.baseDefense, me.baseCritical};
    const std::string base = row == 4 ? std::to_string(me.baseCritical) + "%" : TextFormat::formatNumber(bases[row]);
    write(g, BitmapFont::tahoma_7b_blue, statName(row) + " " + TextTable::baseText + ": " + base, listX + 35, y + 3);
    const auto c = statCosts(me, row);
    write(g, BitmapFont::tahoma_7_green2,
          TextFormat::formatNumber(c.one) + " " + TextTable::potentialText + ": " + TextTable::increaseLowerText +
              " " + std::to_string(row == 3 ? c.one : c.amount),
          listX + 35, y + 15);
}

void TabPanel::paintIntrinsicRow(DrawContext& g, int32_t y) {
    if (intrinsicText.empty()) return;
    SmallImageStore::drawSmallImage(g, intrinsicIcon, listX + 4, y + 4, 0, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
    if (!BitmapFont::tahoma_7) return;
    // The text is wrapped to a width of 120 and its lines are set 12 pixels apart. Their number is
    // not limited to the row's height.
    const auto lines = BitmapFont::tahoma_7->splitFontArray(intrinsicText, 120);
    for (size_t k = 0; k < lines.size(); ++k)
        write(g, BitmapFont::tahoma_7_green2, lines[k], listX + 35, y + 3 + 12 * static_cast<int32_t>(k));
}

void TabPanel::paintSkillRow(DrawContext& g, const Char& me, const SkillTemplatePtr& t, int32_t y) {
    // An empty template keeps its row with just the background, so later skills stay on the rows
    // from which fireSkillRow works out their index.
    if (!t) return;
    SmallImageStore::drawSmallImage(g, t->iconId, listX + 4, y + 4, 0, DrawContext::ANCHOR_LEFT | DrawContext::ANCHOR_TOP);
    const auto learnt = me.findSkillByTemplate(t);
    if (!learnt) {
        write(g, BitmapFont::tahoma_7b_green, t->name, listX + 35, y + 3);
        if (const auto first = levelOf(*t, 0))
            write(g, BitmapFont::tahoma_7_green2,
                  TextTable::needText + " " + GameMath::formatNumberShort(first->requiredPower) + " " +
                      TextTable::potentialPtsText,
                  listX + 35, y + 15);
        return;
    }
    write(g, BitmapFont::tahoma_7b_blue, t->name, listX + 35, y + 3);
    write(g, BitmapFont::tahoma_7_blue, TextTable::levelText + ": " + std::to_string(learnt->level), listX + listW - 5,
          y + 3, BitmapFont::ALIGN_RIGHT);
    // Level 3 of 7 shows a right-aligned 3 above and the requirement of level 4 here. At the top
    // level the maximum text takes that place.
    if (learnt->level >= t->maxLevel) {
        write(g, BitmapFont::tahoma_7_green2, TextTable::maxLevelText, listX + 35, y + 15);
    } else if (const auto next = levelOf(*t, learnt->level)) {
        write(g, BitmapFont::tahoma_7_green2,
              TextTable::levelText + " " + std::to_string(learnt->level + 1) + " " + TextTable::needLowerText + " " +
                  GameMath::formatNumberShort(next->requiredPower) + " " + TextTable::potentialText,
              listX + 35, y + 15);
    }
}
