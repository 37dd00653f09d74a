/*
 * Paints the assistant's text, boxes and lines over the game and, from the same call, advances the
 * lucky spin and chooses a focus target. paintOverlay is the entry: it tests the AutoAssistant
 * switches and hands the draw context to one block painter per feature. The painters take their
 * data from the static GameScreen lists and the own character, and place text on fixed screen rows
 * spaced ten pixels apart. paintPlayerList also writes state, storing the characters it painted by
 * row. The spin step runs before the painting and the focus choice after it, so a new focus shows
 * up on the next call.
 */
#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <string>

#include "actors/Char.h"
#include "actors/ClanInfo.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTravel.h"
#include "assistant/InfoBar.h"
#include "assistant/TravelRunner.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "net/RequestSender.h"
#include "platform/HeldKeys.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {
using Kind = AssistantTasks::Kind;
using CharPtr = AutoAssistant::CharPtr;
using FontPtr = std::shared_ptr<BitmapFont>;

constexpr int32_t kBossKind = 5;
constexpr int32_t kSpinMap = 45, kSpinNpc = 19;
// Gold must be strictly above this for a spin request; at exactly 175,000,000 luckySpinStep starts
// a gold task instead.
constexpr int64_t kSpinGoldAbove = 175'000'000;
constexpr int32_t kRowColor = 0x298861, kRed = 0xFF0000, kGreen = 0x00FF00;
constexpr int32_t kAlignLeft = BitmapFont::ALIGN_LEFT, kAlignCenter = BitmapFont::ALIGN_CENTER;

std::string formatted(int64_t n) {
    return TextFormat::formatNumber(n);
}

// A null font skips the text, so callers pass the BitmapFont statics without testing them.
void draw(const FontPtr& font, DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (font) font->drawString(g, text, x, y, align);
}

void status(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align = kAlignCenter) {
    draw(BitmapFont::tahoma_7b_red, g, text, x, y, align);
}

std::string onOff(bool on) {
    return on ? "Bật" : "Tắt";
}

bool isBoss(const Char& c) {
    return c.typePk == kBossKind;
}

// Boss-kind, or an id between -999 and -1 other than -114.
bool isBossLike(const Char& c) {
    // With another typePk, id -5 passes, while -114, 0 and -1000 do not; with typePk 5 the id no
    // longer matters.
    return isBoss(c) || (c.id >= -999 && c.id <= -1 && c.id != -114);
}

bool isMyClan(const Char& c) {
    // Without a clan of our own nobody matches. The -1 test keeps characters that have no clan id
    // from matching by accident.
    const auto& clan = Char::getOwnCharacter()->clan;
    return clan && c.clanId != -1 && c.clanId == clan->clanId;
}

// Both ends are world positions shifted by the same scroll offsets: a character at cx 500 with cmx
// 300 is drawn at screen x 200.
void lineTo(DrawContext& g, const Char& to, int32_t rgb) {
    const auto me = Char::getOwnCharacter();
    g.setColor(rgb);
    g.drawLine(me->cx - GameScreen::cmx, me->cy - GameScreen::cmy, to.cx - GameScreen::cmx, to.cy - GameScreen::cmy);
}

// Sets its own colour before filling, as lineTo does before drawing, so neither depends on what
// was painted earlier.
void rowBox(DrawContext& g, int32_t x, int32_t y, int32_t w, int32_t h) {
    g.setColorAlpha(kRowColor, 0.5f);
    g.fillRect(x, y, w, h);
}

std::string localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // localtime_r fills the local struct, so no static buffer is shared with other callers.
    localtime_r(&now, &parts);
    // The pattern gives 19 characters for a four-digit year plus the terminator, which fits in 32
    // bytes.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// The fighters' and bosses' rows: the name part differs only in the bracket after it.
std::string zoneRow(int32_t i, const Char& c, const std::string& open) {
    // The opening bracket follows the name directly. With i 3, name Abc, isHashName set, open "[ "
    // and a planet 0 character that is no boss, the row starts "3 - #Abc[ " and ends " ] [ TD ]".
    return std::to_string(i) + " - " + (c.isDollarName ? "$" : "") + (c.isHashName ? "#" : "") + c.name + open +
           formatted(c.hp) + " / " + formatted(c.maxHp) + " ] [ " + AutoAssistant::raceTag(c) + " ]";
}

void paintUpgradeBlock(DrawContext& g) {
    const int32_t x = MainCanvas::w / 2;
    const auto& item = AutoAssistant::upgradeItem;
    // Both the item and its template may be null; the placeholder text covers either case, while
    // the star line below prints -1 just when the item itself is null.
    const std::string name = item && item->template_ ? item->template_->name : std::string("Chưa Có");
    status(g, name, x, 72);
    status(g, "Số Sao : " + std::to_string(item ? AutoAssistant::upgradeItemStars : -1), x, 82);
    status(g, "Số Sao Cần Đập : " + std::to_string(AutoAssistant::upgradeTargetStars) + " Sao", x, 92);
}

void paintGoldBlock(DrawContext& g) {
    using AA = AutoAssistant;
    const auto me = Char::getOwnCharacter();
    const int32_t x = MainCanvas::w / 2;
    status(g, "Ngọc Xanh : " + formatted(me->gems) + " Ngọc Hồng : " + formatted(me->rubies), x, 102);
    status(g, "Vàng : " + formatted(me->gold) + " Thỏi Vàng : " + std::to_string(AA::goldBarCount()), x, 112);
    status(g, "Nhận vàng : " + onOff(AA::isClaimGold), x, 122);
    status(g, "NPC nhận vàng : " + AA::npcNameOf(AA::goldNpcId), x, 132);
    status(g, "Item sẽ bán khi hết vàng : " + std::to_string(AA::sellItemId), x, 142);
    // The wording follows isClaimGold, the same switch by which luckySpinStep picks the claim or
    // the sell task, so the line tells what will happen once gold runs low.
    status(g, std::string(AA::isClaimGold ? "Nhận vàng" : "Bán vàng") + " khi vàng < " + formatted(AA::goldLowLimit),
           x, 152);
}

// Power, potential, damage and armour from y H - 110 down, then any extra lines.
void paintFigures(DrawContext& g, const std::string& title, const Char& c, int32_t x, bool withHpMp) {
    const int32_t h = MainCanvas::h;
    const auto& figure = BitmapFont::tahoma_7_yellow;
    status(g, title, x, h - 110, kAlignLeft);
    draw(figure, g, "Sức Mạnh : " + formatted(c.power), x, h - 100, kAlignLeft);
    draw(figure, g, "Tiềm Năng : " + formatted(c.potential), x, h - 90, kAlignLeft);
    draw(figure, g, "Sức Đánh : " + formatted(c.damage) + "  Giáp : " + formatted(c.defense), x, h - 80, kAlignLeft);
    // paintOverlay passes false for the own character, whose HP and MP it prints near the top left
    // in any case.
    if (!withHpMp) return;
    draw(figure, g, "HP : " + formatted(c.hp), x, h - 70, kAlignLeft);
    draw(figure, g, "MP : " + formatted(c.mp), x, h - 60, kAlignLeft);
}

// Uses the narrow isBoss test, so a character that is boss-like merely by its id gets no line
// here, although paintBossesInZone may list it.
void paintBossLines(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    for (const auto& c : GameScreen::chars)
        if (c && isBoss(*c)) lineTo(g, *c, c == me->charFocus ? kGreen : kRed);
}

void paintBossNotices(DrawContext& g) {
    const int32_t w = MainCanvas::w;
    int32_t y = 37;
    // y moves after a painted notice and not after a null entry, so the list has no gaps: the
    // first notice sits at 37, the second at 47.
    for (const auto& notice : AutoAssistant::bossNoticeList) {
        if (!notice) continue;
        rowBox(g, w - 23, y, 25, 9);
        notice->paint(g, w - 2, y - 2, BitmapFont::ALIGN_RIGHT);
        y += 10;
    }
}

void paintFocusStatus(DrawContext& g) {
    const auto focus = Char::getOwnCharacter()->charFocus;
    // The focus can still point to a character that is no longer in the zone's list; its figures
    // are not painted then.
    if (!focus || !GameScreen::chars.contains(focus)) return;
    const Char& c = *focus;
    const int32_t x = MainCanvas::w / 2;
    status(g,
           c.name + " [" + formatted(c.hp) + " / " + formatted(c.maxHp) + "] [" + AutoAssistant::raceTag(c) + "]", x,
           72);
    // The order here is the order on screen, and hidden entries take no row. With just
    // isTransformed and isStunned set, their texts land at y 82 and 92.
    const std::pair<bool, std::string> lines[] = {
        {c.hasShield, "Đang khiên: " + std::to_string(c.shieldSeconds)},
        {c.isTransformed, "Đang biến khỉ: " + std::to_string(c.monkeySeconds)},
        {c.isHypnotised, "Bị thôi miên: " + std::to_string(c.hypnosisSeconds)},
        {c.isBound != 0, "Bị trói: " + std::to_string(c.boundSeconds)},
        {c.isSuspended, "Bị TDHS: " + std::to_string(c.suspendSeconds)},
        {c.isStunned, "Bị choáng: " + std::to_string(c.stunSeconds)},
        {c.whistleSeconds > 0, "Có huýt sáo: " + std::to_string(c.whistleSeconds)},
        {c.carriesMapBall, "Ôm VLD còn: " + std::to_string(c.mapBallSeconds)},
    };
    int32_t y = 82;
    for (const auto& [shown, text] : lines) {
        if (!shown) continue;
        status(g, text, x, y);
        y += 10;
    }
}

// Paints the heading and then a row for each character the predicate accepts. The predicate runs
// after the null test, so it may dereference its argument freely.
void paintZoneList(DrawContext& g, const std::string& heading, const std::function<bool(const CharPtr&)>& listed,
                   const std::string& open) {
    const int32_t x = MainCanvas::w / 2;
    draw(BitmapFont::tahoma_7b_unfocus, g, heading, x, 72, kAlignCenter);
    int32_t y = 82;
    for (int32_t i = 0; i < GameScreen::chars.size(); ++i) {
        const auto c = GameScreen::chars.at(i);
        if (!c || !listed(c)) continue;
        // The printed number is the index in GameScreen::chars, not the row: accepted entries 0, 3
        // and 7 keep those numbers at y 82, 92 and 102.
        status(g, zoneRow(i, *c, open), x, y);
        y += 10;
    }
}

void paintFighters(DrawContext& g) {
    const auto me = Char::getOwnCharacter();
    paintZoneList(
        g, "Địch trong khu:",
        [&me](const CharPtr& c) { return me->canAttackChar(c); },
        "[");
    // The focused fighter is remembered and gets its green line after the loop, so that it lies
    // over its own red line and those of the others.
    CharPtr focused;
    for (const auto& c : GameScreen::chars) {
        if (!c || !me->canAttackChar(c)) continue;
        lineTo(g, *c, kRed);
        if (c == me->charFocus) focused = c;
    }
    if (focused) lineTo(g, *focused, kGreen);
}

// Takes the wide isBossLike test but leaves out characters flagged isHashName.
void paintBossesInZone(DrawContext& g) {
    paintZoneList(
        g, "Boss trong khu:", [](const CharPtr& c) { return isBossLike(*c) && !c->isHashName; }, "[ ");
}

// The font of a row of the player lists.
FontPtr playerFont(const Char& c, bool bossLikeIds) {
    // The tests run by priority, and the first match decides: a focused boss is red rather than
    // yellow, and a boss of our own clan is yellow rather than blue. Focus is compared by address,
    // so c must be the listed object itself and not a copy.
    if (Char::getOwnCharacter()->charFocus.get() == &c) return BitmapFont::tahoma_7b_red;
    if (bossLikeIds ? isBossLike(c) : isBoss(c)) return BitmapFont::tahoma_7b_yellow;
    if (isMyClan(c)) return BitmapFont::tahoma_7_blue1;
    return BitmapFont::tahoma_7;
}

// One list of the map's characters by row; every listed character takes the next row and element.
template <size_t N>
void paintPlayerList(DrawContext& g, std::array<CharPtr, N>& rows, bool withDisciples) {
    // Cleared first, so that entries past the last painted row are null and characters from the
    // previous paint are released.
    rows.fill(nullptr);
    const int32_t w = MainCanvas::w;
    size_t row = 0;
    // Stops after N painted rows, which keeps the write to rows[row] in bounds however many
    // characters the zone holds.
    for (int32_t i = 0; i < GameScreen::chars.size() && row < N; ++i) {
        const auto c = GameScreen::chars.at(i);
        if (!c) continue;
        // Without disciples, a name containing the marker drops out even for a boss, and an id of
        // 0 or below drops out unless typePk marks a boss: id -5 stays with typePk 5 and goes
        // otherwise.
        if (!withDisciples && (c->name.find("Đệ") != std::string::npos || (c->id <= 0 && !isBoss(*c)))) continue;
        // Row and element share one counter, so rows[2] is the character painted at y 115 and a
        // position on screen can be turned back into a character. The number in the text is the
        // index in GameScreen::chars instead.
        const int32_t y = 95 + static_cast<int32_t>(row) * 10;
        rowBox(g, w - 155, y, 150, 10);
        const std::string text = std::to_string(i) + "." + c->name + "[ " + formatted(c->hp) + " ] [ " +
                                 AutoAssistant::raceTag(*c) + " ]";
        draw(playerFont(*c, withDisciples), g, text, w - 150, y, kAlignLeft);
        rows[row++] = c;
    }
}

void paintInfoBlock(DrawContext& g) {
    using AA = AutoAssistant;
    const auto me = Char::getOwnCharacter();
    const auto& plain = BitmapFont::tahoma_7;
    const int32_t h = MainCanvas::h;
    draw(plain, g, "Time : " + localTime(), 10, h / 2 - 30, kAlignLeft);
    draw(plain, g,
         "Map : " + TileMap::mapName + " [" + std::to_string(AA::findMapByName(TileMap::mapName)) +
             "]  - Khu : " + std::to_string(TileMap::zoneId),
         10, h / 2 - 20, kAlignLeft);
    draw(plain, g, "Tọa độ X : " + std::to_string(me->cx) + " - Y : " + std::to_string(me->cy), 10, h / 2 - 10,
         kAlignLeft);
    // The fixed lines end just above the middle of the screen; the optional ones grow downwards
    // from it through this shared y. With h 200 the fixed lines are at 70, 80 and 90, and the
    // first optional one is at 100.
    int32_t y = h / 2;
    if (AA::isAutoAttack) {
        draw(plain, g, "Tự động đánh : Bật", 10, y, kAlignLeft);
        y += 10;
    }
    if (AA::isReviveWithGems) {
        draw(plain, g, "Auto hồi sinh : Bật", 10, y, kAlignLeft);
        y += 10;
    }
    for (const auto& c : GameScreen::chars) {
        // A character with isCharging alone is not listed; chargeLabel covers that state too, but
        // this list asks for isChargeB.
        if (!c || !c->isChargeB) continue;
        status(g, c->name + " : " + formatted(c->hp) + AA::chargeLabel(*c) + AA::rangeLabel(*c), 10, y, kAlignLeft);
        y += 10;
    }
}
}  // namespace

void AutoAssistant::paintOverlay(DrawContext& g) {
    // Painting may run many times a second, so the step is held to once per 1000 ms. The stamp is
    // taken after the step returns.
    if (isAutoLuckySpin && SysUtil::nowMillis() - lastLuckySpinMs >= 1000) {
        luckySpinStep();
        lastLuckySpinMs = SysUtil::nowMillis();
    }
    if (isAutoUpgrade) paintUpgradeBlock(g);
    // isClaimGold on its own does not bring up the gold block; it just changes the wording inside
    // it.
    if (isAutoUpgrade || isAutoLuckySpin || isSellGold) paintGoldBlock(g);
    const auto me = Char::getOwnCharacter();
    // The figure columns fill from the left: with w 400 the own character is at x 100 and the
    // disciple at 200, or at 100 when shown alone.
    int32_t x = MainCanvas::w / 4;
    if (isShowMasterInfo) {
        paintFigures(g, "Sư Phụ :", *me, x, false);
        x += MainCanvas::w / 4;
    }
    if (isShowDiscipleInfo) paintFigures(g, "Đệ Tử :", *Char::getOwnDisciple(), x, true);
    if (isLineToBoss) paintBossLines(g);
    if (isBossNotices) paintBossNotices(g);
    if (isShowFocusStatus) paintFocusStatus(g);
    if (isShowFightersInZone) paintFighters(g);
    if (isShowBossesInZone) paintBossesInZone(g);
    // The two player lists fill separate arrays. An array is refilled while its switch is on; once
    // it is off, this function leaves the rows as last painted.
    if (isShowPlayersInfo) paintPlayerList(g, overlayPlayers, true);
    if (isShowPlayersInfoNoDisciples) paintPlayerList(g, overlayPlayersNoDisciples, false);
    if (MainCanvas::currentScreen == GameScreen::instance) paintInfoBlock(g);
    if (me->isSuspended) status(g, "Bị TDHS: " + std::to_string(me->suspendSeconds) + "s", MainCanvas::w / 2, 140);
    draw(BitmapFont::tahoma_7_yellow, g, formatted(me->hp), 90, 5, kAlignLeft);
    draw(BitmapFont::tahoma_7_yellow, g, formatted(me->mp), 90, 17, kAlignLeft);
    // While isFollowTarget is set the focus is left alone, so this choice does not compete with
    // the following.
    if (isShowFightersInZone && !isFollowTarget) focusFirstFighter();
}

// Keeps a focus that can still be attacked, otherwise takes the first suitable fighter in list
// order. When none qualifies the old focus stays as it is.
void AutoAssistant::focusFirstFighter() {
    const auto me = Char::getOwnCharacter();
    if (me->charFocus && me->canAttackChar(me->charFocus)) return;
    for (const auto& c : GameScreen::chars) {
        if (!c || !me->canAttackChar(c) || c->isDollarName || c->isHashName || c->id < 0) continue;
        // Checks the raw first character besides the two flags, so a fighter named #Abc is passed
        // over even when isHashName is not set.
        if (!c->name.empty() && (c->name[0] == '$' || c->name[0] == '#')) continue;
        me->setFocus(c);
        return;
    }
}

// One step of the spin, chosen from the current state, so it can be called repeatedly. While a
// gold task is busy nothing else is looked at; then come the map, the Q key and finally the gold,
// which decides between a spin request and a gold task.
void AutoAssistant::luckySpinStep() {
    if (isSellGoldBusy || isClaimGoldBusy) return;
    if (TileMap::mapId != kSpinMap) {
        // The target is set just when no journey is running, so that the steps that follow do not
        // restart one already under way.
        if (!AutoTravel::isTravelling) TravelRunner::setTarget(kSpinMap);
        return;
    }
    if (platform::HeldKeys::isHeld(platform::Key::Q)) {
        if (const auto& bar = GameScreen::infoBar) bar->addInfo("Auto đã tắt", 0);
        isAutoLuckySpin = false;
        return;
    }
    if (Char::getOwnCharacter()->gold > kSpinGoldAbove) {
        // The order matters: walk to the NPC, open its menu, then send the choice that belongs to
        // that menu.
        goToNpc(kSpinNpc);
        auto& sender = RequestSender::getInstance();
        sender.openNpcMenu(kSpinNpc);
        sender.sendByte127(2, 7);
        return;
    }
    // Switching the spin off ends the gold loop too.
    if (isClaimGold)
        AssistantTasks::start(Kind::ClaimGold, [] { return claimGoldLoop(isAutoLuckySpin); });
    else
        AssistantTasks::start(Kind::SellGold, [] { return sellGoldLoop(isAutoLuckySpin); });
}

std::string AutoAssistant::raceTag(const Char& c) {
    // Tested before the planet, so a boss shows BOSS whatever its planet; a planet outside 0 to 2
    // yields an empty tag.
    if (isBoss(c)) return "BOSS";
    switch (c.planet) {
        case 0: return "TD";
        case 1: return "NM";
        case 2: return "XD";
        default: return "";
    }
}

// The result depends on planet and flag together: planet 0 gets its label from either flag,
// planets 1 and 2 need isChargeB, and a planet 2 character with isCharging alone gets an empty
// text.
std::string AutoAssistant::chargeLabel(const Char& c) {
    if (c.isChargeB && c.planet == 2) return " - Đang bom";
    if (!c.isCharging && !c.isChargeB) return "";
    if (c.planet == 0) return " - Đang quả cầu kinh khi";
    if (c.planet == 1 && c.isChargeB) return " - Đang laze";
    return "";
}

// Looks through the NPCs currently on the map and falls back to the number as text, so id 19 reads
// "19" while that NPC is not around.
std::string AutoAssistant::npcNameOf(int32_t id) {
    for (const auto& npc : GameScreen::npcs)
        if (npc && npc->npcTemplate && npc->npcTemplate->npcTemplateId == id) return npc->npcTemplate->name;
    return std::to_string(id);
}
