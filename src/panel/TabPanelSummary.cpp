/*
 * Draws the header at the top of a panel: an avatar on the left and up to a few short text rows
 * beside it. paintSummary drives it on each paint: summaryOf turns kind and currentTab into one
 * Summary value, avatarOf turns that value into an image id, and a switch hands my character, the
 * partner or the disciple to the matching painter. The painters place their rows at fixed heights,
 * so a value that is left out leaves a gap and the rows below it do not move. Indexes taken from
 * panel or game state go through at() or entry(), which answer an index outside the list with null
 * or an empty text.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ClanInfo.h"
#include "actors/Item.h"
#include "actors/ItemTemplate.h"
#include "actors/Npc.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "app/MarqueeText.h"
#include "app/SmallImageStore.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

// The header block of the panel: an avatar and the summary lines of the kind and tab.

namespace {
using Summary = TabPanel::Summary;

// Image ids for SmallImageStore: the fixed avatars of the chest and zone summaries, the stand-by
// avatar of the combine summary when its npc is not found, and the icon drawn before a name.
constexpr int32_t kChestImage = 526, kZoneImage = 561, kCombineImage = 1410, kNameMarkImage = 5427;
// The shopType value for which paintShopSummary prints a page line and moves its greeting up to
// make room for it.
constexpr int32_t kMarketShop = 2;

// Kinds whose summary does not depend on the tab or the side.
constexpr std::array<Summary, 26> kKindSummaries{
    Summary::Character,  // 0 has tabs
    Summary::Shop,      Summary::Chest,     Summary::Zone,      Summary::Map,       Summary::None,
    Summary::None,      Summary::Character, Summary::Character, Summary::Character, Summary::Partner,
    Summary::Character, Summary::Character, Summary::Partner,   Summary::Map,       Summary::Character,
    Summary::Character, Summary::Character, Summary::Character, Summary::Account,   Summary::Account,
    Summary::Disciple,  Summary::Account,   Summary::Character, Summary::Character, Summary::Character,
};

// One summary text; with a shadow font, the shadow one pixel lower under it.
void text(DrawContext& g, const FontPtr& font, const std::string& s, int32_t x, int32_t y, int32_t align = 0,
          const FontPtr& shadow = nullptr) {
    // A font pointer may be null; the line is then dropped instead of dereferencing it.
    if (!font) return;
    // With a null shadow font the text is still drawn, only plain, so yellow() and name() keep
    // working without theirs.
    if (shadow) {
        font->drawStringShadow(g, s, x, y, align, shadow);
    } else {
        font->drawString(g, s, x, y, align);
    }
}
// A summary line: yellow with the grey shadow.
void yellow(DrawContext& g, const std::string& s, int32_t x, int32_t y, int32_t align = 0) {
    text(g, BitmapFont::tahoma_7_yellow, s, x, y, align, BitmapFont::tahoma_7_grey);
}
// A summary name: white bold with the brown shadow.
void name(DrawContext& g, const std::string& s, int32_t x, int32_t y) {
    text(g, BitmapFont::tahoma_7b_white, s, x, y, 0, BitmapFont::tahoma_7b_brown);
}
// Text lists are held by pointer, so this checks the list itself before the index, which at() does
// not do. The result is a copy and is empty when there is nothing to return.
std::string entry(const TextList& list, int32_t index) {
    if (!list || index < 0 || index >= static_cast<int32_t>(list->size())) return {};
    return (*list)[static_cast<size_t>(index)];
}
// The entry at an index from data, or null outside the list.
template <typename List>
const typename List::value_type* at(const List& values, int32_t index) {
    // The returned pointer refers into the list itself: it holds only while that list lives and is
    // not resized, so do not pass a temporary. An empty list gives null for every index.
    return index >= 0 && index < static_cast<int32_t>(values.size()) ? &values[static_cast<size_t>(index)]
                                                                     : nullptr;
}
// x is the middle and y the bottom edge, so pictures of different heights stand on the same base
// line. A negative icon draws nothing, which is what avatarOf's -1 relies on.
void avatar(DrawContext& g, int32_t icon, int32_t x, int32_t y) {
    if (icon >= 0)
        SmallImageStore::drawSmallImage(g, icon, x, y, 0,
                                        DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X);
}
// Only my character gets the level names from the server: another character without them has no level line.
std::string powerLevelLine(const Char& c) {
    // The level must index the name list before getPowerLevelText is asked: with three names,
    // level 2 has a line, while level 3 or -1 gives an empty text.
    const bool named = c.powerLevel >= 0 && c.powerLevel < static_cast<int32_t>(c.powerLevelNames.size());
    return named ? c.getPowerLevelText() : std::string();
}
// The small image left of a summary, -1 for none.
int32_t avatarOf(const TabPanel& panel, Summary summary, const Char& me, const Char& pet) {
    switch (summary) {
        case Summary::None:
            return -1;
        case Summary::Shop:
            // Without a focused npc the shop header keeps its text but has no picture.
            return me.npcFocus ? me.npcFocus->avatar : -1;
        case Summary::Chest:
            return kChestImage;
        case Summary::Zone:
            return kZoneImage;
        case Summary::Partner:
            return panel.playerMenuTarget ? panel.playerMenuTarget->getAvatarIcon() : -1;
        case Summary::Combine: {
            // The npc is looked up by template id on each paint, so its own avatar shows as soon
            // as it can be found.
            const auto npc = GameScreen::findNpcByTemplateId(panel.spinNpcId);
            return npc ? npc->avatar : kCombineImage;
        }
        case Summary::Disciple:
        case Summary::DiscipleStats:
            return pet.getAvatarIcon();
        // Character, Stats, Potential, Account and TradeHints all show my own icon. Clan would
        // land here too, but paintSummary does not ask for it.
        default:
            return me.getAvatarIcon();
    }
}
}  // namespace

// Kinds whose header depends on the tab, the side or a second panel are settled in the switch; the
// others are looked up in kKindSummaries by their number. A kind outside that table gives None, so
// a new kind needs an entry there or a case here to get a header.
TabPanel::Summary TabPanel::summaryOf() const {
    const bool lastTab = currentTab == tabCount() - 1;
    switch (kind) {
        case PANEL_MAIN: {
            static constexpr std::array<Summary, 5> tabs{
                Summary::Character, Summary::Stats, Summary::Potential, Summary::Account, Summary::Account};
            // The clan tab sits at index 3 when it is present, so it is tested before the table.
            // Without it index 3 reads Account from the table; with it the account tab moves to
            // index 4, which is why the table ends in Account twice.
            if (hasClanTab() && currentTab == 3) return Summary::Clan;
            const auto* tab = at(tabs, currentTab);
            return tab ? *tab : Summary::None;
        }
        case PANEL_SHOP:
            // The last shop tab shows my own character only while MainCanvas::panel2 is unset;
            // otherwise it keeps the shop header like the tabs before it.
            return lastTab && !MainCanvas::panel2 ? Summary::Character : Summary::Shop;
        case PANEL_CHEST:
            return currentTab == 1 ? Summary::Stats : Summary::Chest;
        case PANEL_COMBINE:
            return currentTab == 0 ? Summary::Combine : Summary::Character;
        case PANEL_TRADE:
            // Only the first two tabs of the main panel carry the hints; its later tabs, and the
            // other side of the trade, show the partner.
            return isMainPanel() && currentTab < 2 ? Summary::TradeHints : Summary::Partner;
        case PANEL_DISCIPLE:
            // From tab 2 on the numbers are my own, not the disciple's, because paintSummary
            // passes my character for Stats.
            return currentTab == 0   ? Summary::Disciple
                   : currentTab == 1 ? Summary::DiscipleStats
                                     : Summary::Stats;
        default: {
            const auto* summary = at(kKindSummaries, kind);
            return summary ? *summary : Summary::None;
        }
    }
}

void TabPanel::paintSummary(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    // Nothing can be drawn before my own character exists: most painters below take it by
    // reference.
    if (!me) return;
    const auto pet = Char::getOwnDisciple();
    const Summary summary = summaryOf();
    // The partner's summary shows nothing, not even an avatar, until there is a partner.
    if (summary == Summary::Partner && !playerMenuTarget) return;
    // The clan summary places my avatar itself.
    if (summary != Summary::Clan) avatar(g, avatarOf(*this, summary, *me, *pet), panelX + 25, 50);
    switch (summary) {
        case Summary::None:
            break;
        case Summary::Character:
            paintCharacterSummary(g, *me);
            break;
        case Summary::Stats:
            paintStatSummary(g, *me);
            break;
        case Summary::Potential:
            paintPotentialSummary(g, *me);
            break;
        case Summary::Clan:
            paintClanSummary(g, *me);
            break;
        case Summary::Account:
            paintAccountSummary(g, *me);
            break;
        case Summary::Shop:
            paintShopSummary(g, *me);
            break;
        case Summary::Chest:
            paintChestSummary(g, *me);
            break;
        case Summary::Zone:
            paintZoneHeader(g);
            break;
        case Summary::Map:
            paintMapSummary(g);
            break;
        case Summary::Partner:
            // The dereference rests on the early return above, which leaves when the summary is
            // Partner and there is no target.
            paintCharacterSummary(g, *playerMenuTarget);
            break;
        case Summary::Combine:
            paintCombineSummary(g);
            break;
        case Summary::TradeHints:
            paintTradeHints(g);
            break;
        case Summary::Disciple:
            paintDiscipleSummary(g, *pet);
            break;
        case Summary::DiscipleStats:
            paintDiscipleStatSummary(g, *pet);
            break;
    }
}

// Draws the empty frame and then the fill picture over it, cut to the share of stamina left.
// maxStamina is the divisor, so a caller must check that it is above zero first, as both painters
// that use this do.
void TabPanel::paintVitalityBar(DrawContext& g, const Char& c, int32_t x, int32_t y) {
    const auto& frame = GameScreen::hpLostPicture;
    const auto& fill = GameScreen::hpBarPicture;
    g.drawImage(frame, x, y, 0);
    // The width is 64-bit so that stamina times width cannot overflow 32 bits. For example, 50 of
    // 200 stamina with a fill 40 px wide shows 50 * 40 / 200 = 10 px.
    const int64_t width = DrawContext::getImageWidth(fill);
    // Vitality comes from the server: the clip stays within the fill picture, whatever it sends.
    const int64_t shown = std::clamp(int64_t{c.stamina} * width / c.maxStamina, int64_t{0}, width);
    g.setClip(x, y, static_cast<int32_t>(shown), 20);
    g.drawImage(fill, x, y, 0);
    // The clip is set back to the whole canvas, not to whatever was in force on entry. Without
    // this the rows painted after the bar would be cut to the bar's few pixels.
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
}

// Serves both my own character and a trade or menu partner, so it reads everything from c and
// nothing from my character.
void TabPanel::paintCharacterSummary(DrawContext& g, const Char& c) {
    const int32_t x = panelX + 60;
    // The name icon takes the room of seven blanks before the name.
    const bool marked = GameScreen::nameMarkFlag == 1;
    if (marked) SmallImageStore::drawSmallImage(g, kNameMarkImage, panelX + 55, 4, 0, 0);
    name(g, marked ? "       " + c.name : c.name, x, 4);
    // Without a maximum there is no share to show; the row at 16 stays blank and the rows below
    // keep their places.
    if (c.maxStamina > 0) {
        yellow(g, TextTable::vitalityText, x, 16);
        paintVitalityBar(g, c, panelX + 95, 19);
    }
    // The level row needs power above zero, while the number in the row at 38 is printed even when
    // it is zero.
    if (c.power > 0) yellow(g, powerLevelLine(c), x, 27);
    yellow(g, TextTable::powerText + ": " + TextFormat::formatNumber(c.power), x, 38);
}

// Five values go into four rows, so armor and critical share the last one.
void TabPanel::paintStatSummary(DrawContext& g, const Char& me) {
    const int32_t x = panelX + 60;
    yellow(g, TextTable::hpText + ": " + std::to_string(me.hp) + " / " + std::to_string(me.maxHp), x, 2);
    yellow(g, TextTable::kiText + ": " + std::to_string(me.mp) + " / " + std::to_string(me.maxMp), x, 14);
    yellow(g, TextTable::attackText + ": " + std::to_string(me.damage), x, 26);
    yellow(g,
           TextTable::armorText + ": " + std::to_string(me.defense) + ", " + TextTable::criticalText + ": " +
               std::to_string(me.critical) + "%",
           x, 38);
}

void TabPanel::paintPotentialSummary(DrawContext& g, const Char& me) {
    const int32_t cx = panelX + (panelW - 50) / 2 + 45;
    // Shakes the last two lines by one pixel during ticks 11 to 19 of every 20. Tick 14 gives 14 %
    // 4 = 2 and 2 / 2 = 1, tick 16 gives 0, and during ticks 0 to 10 the text stands still.
    const int32_t jitter = MainCanvas::gameTick % 20 > 10 ? (MainCanvas::gameTick % 4) / 2 : 0;
    text(g, BitmapFont::tahoma_7_white, "Top " + std::to_string(me.topRank), cx, 2, 2);
    text(g, BitmapFont::tahoma_7_yellow, TextTable::potentialPointsText, cx, 14, 2);
    text(g, BitmapFont::tahoma_7_white, TextFormat::formatNumber(me.potential), cx + jitter, 26, 2);
    text(g, BitmapFont::tahoma_7_yellow,
         TextTable::activePointText + ": " + TextFormat::formatNumber(me.activePoints), cx + jitter, 38, 2);
}

// The clan tab is on the left panel: its places are screen places.
void TabPanel::paintClanSummary(DrawContext& g, const Char& me) {
    // Without a clan there is no record to read, so this branch draws the avatar and a single line
    // and leaves.
    if (!me.clan) {
        avatar(g, me.getAvatarIcon(), 25, 50);
        text(g, BitmapFont::tahoma_7b_white, TextTable::notJoinedClanText, (listW - 50) / 2 + 50, 20, 2);
        return;
    }
    avatar(g, me.getAvatarIcon(), 25, isClanMemberView ? 51 : 50);
    // The picked clan's members show its record; otherwise my own clan's.
    const auto& clan = isClanMemberView && otherClanMembers && selectedClan ? selectedClan : me.clan;
    // From here on read clan, not me.clan, as it may be another clan's record. It is never null:
    // selectedClan is taken only when set, and my own clan was checked above.
    name(g, clan->name, 60, 4);
    if (isClanMemberView) {
        yellow(g,
               TextTable::memberText + ": " + std::to_string(clan->memberCount) + "/" +
                   std::to_string(clan->maxMembers),
               60, 16);
        yellow(g, TextTable::clanLeaderText + ": " + clan->leaderName, 60, 27);
    } else {
        // The clan record's points are its power text.
        yellow(g, TextTable::achievementPointText + ": " + clan->powerText, 60, 16);
        yellow(g, TextTable::clanCapsuleText + ": " + std::to_string(clan->clanCapsules), 60, 27);
        yellow(g, TextTable::levelText + ": " + std::to_string(clan->level), 60, 38);
    }
    // The slogan starts at 60 and gets listW - 70, which ends it 10 px before listW.
    MarqueeText::paint(g, clan->slogan, 60, 38, listW - 70, rowHeight, BitmapFont::tahoma_7_yellow);
}

void TabPanel::paintAccountSummary(DrawContext& g, const Char& me) {
    name(g, TextTable::varonelText + " " + GameApp::version, 60, 4);
    yellow(g, TextTable::characterText + ": " + me.name, 60, 16);
    // A negative selectedServer falls back to the first name. An index past the list, or an empty
    // list, still gives null and prints no server name.
    const auto* server = at(ServerSelectScreen::serverNames, std::max(ServerSelectScreen::selectedServer, 0));
    yellow(g, TextTable::accountServerText + " " + (server ? *server : "") + ":", 60, 27);
    // The cast gives null both when there is no login screen and when the screen is of another
    // type; the account then counts as empty and the line reads as not registered.
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    const std::string account = login && login->accountField ? login->accountField->getText() : std::string();
    yellow(g, account.empty() ? TextTable::notRegisteredText : account, 60, 39);
}

void TabPanel::paintShopSummary(DrawContext& g, const Char& me) {
    const bool paged = shopType == kMarketShop;
    const int32_t* page = at(currentPage, currentTab);
    const int32_t* pages = at(pageCount, currentTab);
    // Pages count from 0 inside and from 1 on screen: page 0 of 3 reads "1/3". If either list has
    // no entry for this tab the line stays empty.
    const std::string pageLine =
        page && pages ? TextTable::pageText + " " + std::to_string(*page + 1) + "/" + std::to_string(*pages)
                      : "";
    // Nothing is picked, so the npc's greeting shows. Two lines start at 14; a paged shop starts
    // at 5 so that its three lines fall at 5, 17 and 29.
    if (selected < 0) {
        const int32_t top = paged ? 5 : 14;
        text(g, BitmapFont::tahoma_7_white, TextTable::helloText, panelX + 60, top);
        text(g, BitmapFont::tahoma_7_white, shopGreeting, panelX + 60, top + 12);
        if (paged) text(g, BitmapFont::tahoma_7_white, pageLine, panelX + 60, 29);
        return;
    }
    const auto* tab = at(me.shopTabs, currentTab);
    const auto* row = tab ? at(*tab, selected) : nullptr;
    const auto item = row ? *row : nullptr;
    // The tab, the row, the item and its template can each be absent, for instance when the
    // selection outlives a change of the list. Any gap leaves the header with its avatar only.
    if (!item || !item->template_) return;
    const int32_t x = panelX + 55;
    // The page line sits above the item name and is limited to the main panel's tabs 0 to 3.
    if (paged && isMainPanel() && currentTab <= 3) text(g, BitmapFont::tahoma_7b_white, pageLine, x, 4);
    const auto& t = *item->template_;
    text(g, BitmapFont::tahoma_7b_white, "[" + std::to_string(t.iconID) + "]" + t.name, x, 24);
    // Yellow marks a requirement above my power, green one that is met; equal power counts as met.
    const auto& font = me.power < t.strRequire ? BitmapFont::tahoma_7_yellow : BitmapFont::tahoma_7_green;
    text(g, font, TextTable::powerRequiredText + " " + GameMath::formatMoney(t.strRequire), x, 35);
}

void TabPanel::paintChestSummary(DrawContext& g, const Char& me) {
    text(g, BitmapFont::tahoma_7_white, TextTable::chestText, 60, 4);
    // The total is the length of my box list, while the used number is a separate count kept in
    // chestItemCount.
    yellow(g,
           TextTable::usedText + ": " + std::to_string(chestItemCount) + "/" +
               std::to_string(me.boxItems.size()) + " " + TextTable::placeText,
           60, 16);
}

void TabPanel::paintMapSummary(DrawContext& g) {
    // The planet index comes from the server: outside the name table the line stays empty.
    text(g, BitmapFont::tahoma_7b_white,
         entry(TextTable::planetNames, static_cast<int32_t>(TileMap::planetId)), 60, 4);
    std::string mapLine = TileMap::mapName;
    // For map ids 135 to 138 the zone id is shown as a level: in zone 4 the name is followed by
    // the level word and 4.
    if (TileMap::mapId >= 135 && TileMap::mapId <= 138)
        mapLine += " " + TextTable::levelLowerText + std::to_string(TileMap::zoneId);
    text(g, BitmapFont::tahoma_7_yellow, mapLine, 60, 16);
    text(g, BitmapFont::tahoma_7_white, TextTable::questPlaceText + ": ", 60, 27);
    // A task map id outside the name list, such as -1, prints the random text instead of a map
    // name.
    const auto* task = at(TileMap::mapNames, GameScreen::getTaskMapId());
    text(g, BitmapFont::tahoma_7_yellow, task ? *task : TextTable::randomText, 60, 38);
}

void TabPanel::paintCombineSummary(DrawContext& g) {
    int32_t y = 5;
    // Lines step by 14 px, so three hints land at 5, 19 and 33.
    for (const auto& line : combineHintLines) {
        text(g, BitmapFont::tahoma_7_white, line, panelX + (panelW - 50) / 2 + 45, y, 2);
        y += 14;
    }
}

void TabPanel::paintTradeHints(DrawContext& g) {
    // Each hint wraps to the room right of the avatar; four lines keep their rows, more close up below the
    // first so that all stay in the header.
    const auto& font = BitmapFont::tahoma_7_yellow;
    // The lines start at 60, so this is the width left up to the right edge of the list.
    const int32_t room = listX + listW - 60;
    std::vector<std::string> lines;
    for (const auto* hint : {&TextTable::selectItemText, &TextTable::lockTransactionText,
                             &TextTable::waitOpponentLockText, &TextTable::pressDoneText}) {
        // Without a font the hint cannot be measured and stays whole; nothing is drawn then
        // anyway, because text() skips a null font.
        const auto parts = font ? font->splitFontArray(*hint, room) : std::vector<std::string>{*hint};
        lines.insert(lines.end(), parts.begin(), parts.end());
    }
    static constexpr std::array<int32_t, 4> kRows{4, 16, 27, 38};
    const auto n = static_cast<int32_t>(lines.size());
    // Above four lines the rows share 36 px: seven lines give a step of 6, from 4 to 40. The
    // divisor n - 1 cannot be zero, since that branch needs n above 4.
    for (int32_t i = 0; i < n; ++i)
        yellow(g, lines[static_cast<size_t>(i)], 60,
               n <= 4 ? kRows[static_cast<size_t>(i)] : 4 + i * 36 / (n - 1));
}

void TabPanel::paintDiscipleSummary(DrawContext& g, const Char& pet) {
    const int32_t x = panelX + 60;
    yellow(g, TextTable::powerText + ": " + TextFormat::formatNumber(pet.power), x, 4);
    if (pet.power > 0) yellow(g, powerLevelLine(pet), x, 16);
    if (pet.damage > 0) yellow(g, TextTable::attackText + " :" + std::to_string(pet.damage), x, 27);
    // Leaves before the bar, which divides by maxStamina. The vitality row comes last so that this
    // return skips nothing else.
    if (pet.maxStamina <= 0) return;
    yellow(g, TextTable::vitalityText, x, 38);
    paintVitalityBar(g, pet, panelX + 100, 41);
}

void TabPanel::paintDiscipleStatSummary(DrawContext& g, const Char& pet) {
    const int32_t x = panelX + 60;
    name(g, "HP: " + std::to_string(pet.hp) + "/" + std::to_string(pet.maxHp), x, 4);
    name(g, "MP: " + std::to_string(pet.mp) + "/" + std::to_string(pet.maxMp), x, 16);
    yellow(g,
           TextTable::criticalText + ": " + std::to_string(pet.critical) + "   " + TextTable::armorText +
               ": " + std::to_string(pet.defense),
           x, 27);
    // The last order the disciple took, as the server sent it or the status tab set it.
    const auto* command = at(discipleCommands, pet.discipleMode);
    // A mode outside discipleCommands leaves only the label.
    yellow(g, TextTable::statusText + " :" + (command ? *command : ""), x, 38);
}
