// The HUD over the world, in screen coordinates: status panels, target line, skill bar, buttons,
// notice line, lucky-number box and the captcha letters.
#include <algorithm>
#include <string>

#include "actors/BeanTreeNpc.h"
#include "actors/MobTemplate.h"
#include "actors/Task.h"
#include "actors/TouchPad.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "login/CaptchaBox.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"
#include "world/TwoFieldScreen.h"

namespace {
constexpr int32_t kCentred = DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y;
constexpr int32_t kRightTop = DrawContext::ANCHOR_RIGHT | DrawContext::ANCHOR_TOP;
constexpr int32_t kBottomCentre = DrawContext::ANCHOR_BOTTOM | DrawContext::ANCHOR_CENTER_X;
constexpr int32_t kDeadState = 14;
constexpr int32_t kBeanTreeTemplate = 4;
constexpr int32_t kBeanSmallImage = 542;

// full × value / maximum; a maximum of 0 gives 0. Wide, since hit points reach the millions.
int32_t barWidth(int32_t full, int64_t value, int64_t maximum) {
    // The division rounds down: 250 of 1000 on a 90-pixel bar gives 22. Nothing caps the result,
    // so a value above the maximum gives a width above full.
    return maximum == 0 ? 0 : static_cast<int32_t>(full * value / maximum);
}

void clipWhole(DrawContext& g) {
    g.setClip(0, 0, MainCanvas::w, MainCanvas::h);
}

// One bar: the picture at (x, y) shows only inside the clip box.
void paintClipped(DrawContext& g, const PicturePtr& picture, int32_t clipX, int32_t clipY, int32_t w,
                  int32_t h, int32_t x, int32_t y, int32_t anchor) {
    // The picture keeps its size and the clip box cuts it to the value. Afterwards the clip is the
    // whole window again, so a clip set by the caller does not outlast this call.
    g.setClip(clipX, clipY, w, h);
    g.drawImage(picture, x, y, anchor);
    clipWhole(g);
}

void centred(DrawContext& g, const FontPtr& font, const std::string& text, int32_t x, int32_t y) {
    font->drawString(g, text, x, y, BitmapFont::ALIGN_CENTER);
}

std::string mobName(const std::shared_ptr<Mob>& mob) {
    const auto id = static_cast<size_t>(mob->templateId);
    // The sign is tested on the original id, because a negative one has already become a huge
    // index in the cast. An unknown template gives an empty name.
    if (mob->templateId < 0 || id >= Mob::templates.size() || !Mob::templates[id]) return {};
    return Mob::templates[id]->name;
}

std::string npcName(const std::shared_ptr<Npc>& npc) {
    return npc->npcTemplate ? npc->npcTemplate->name : std::string{};
}

// The name of what c has in focus, or nothing.
std::string focusName(const CharPtr& c) {
    // Mob, then NPC, then character: paintTargetLine keeps the same order, so both panels name the
    // same focus.
    if (c->mobFocus) return mobName(c->mobFocus);
    if (c->npcFocus) return npcName(c->npcFocus);
    if (c->charFocus) return c->charFocus->name;
    return {};
}

// The talk box's own shown flag belongs to the panel's item box; an open talk is its presence.
bool isTalkShown() {
    return NpcTextBubble::talk != nullptr;
}

bool isMenuShown() {
    return MainCanvas::menu && MainCanvas::menu->isShown;
}

bool isPanelOpen() {
    return MainCanvas::panel && MainCanvas::panel->isShow;
}

bool isChatOpen() {
    return ChatInput::instance && ChatInput::instance->isShown;
}

bool isPressed(int32_t button) {
    return ScreenBase::pressedButton == button;
}

bool isPressedOrHovered(int32_t button) {
    return ScreenBase::pressedButton == button || ScreenBase::hoverButton == button;
}
// Above 999 the count shows in thousands, so that it stays inside the bean button's box.
std::string beanCountText(int32_t count) {
    if (count <= 999) return std::to_string(count);
    // Thousands are rounded down and stop at 99, so 1999 shows as 1k and 250000 as 99k.
    return std::to_string(std::min(count / 1000, 99)) + "k";
}

}  // namespace

// ---- Top HUD

void GameScreen::paintTopHud(DrawContext& g) {
    resetTranslate(g);
    const CharPtr me = Char::getOwnCharacter();
    const CharPtr first = findFirstFighter(), second = findSecondFighter();
    // The first case that fits is painted. Map 130 needs both fighters present, and an arena fight
    // needs a character in focus; otherwise the later cases are tried, down to my own panel with
    // the target line.
    if (TileMap::mapId == 130 && first && second) {
        paintDuelPanels(g, first, second, first, second);
    } else if (isArenaFight() && me->charFocus) {
        paintDuelPanels(g, me->charFocus, me, me, me->charFocus);
    } else if (isBattlefieldShown() && isNarrowScreen()) {
        paintCompactPanel(g, 1, 1, me);
    } else {
        paintCharPanel(g, 1, me);
        paintTargetLine(g, me);
    }
    // The duel panels leave the origin shifted, and the countdown and flare are placed in screen
    // coordinates.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    paintCountdown(g);
    paintMenuCornerFlare(g);
}

void GameScreen::paintDuelPanels(DrawContext& g, const CharPtr& left, const CharPtr& right,
                                 const CharPtr& leftHead, const CharPtr& rightHead) {
    const int32_t w = MainCanvas::w;
    // The second translate adds to the first. With a width of 320 the shifts are 98 and -95, so
    // the opponent's panel and both heads are drawn 3 pixels to the right of the screen's origin.
    g.translate(w / 2 - 62, 0);
    paintCharPanel(g, 1, left);
    g.translate(65 - w / 2, 0);
    paintOpponentPanel(g, right);
    leftHead->paintHeadAt(g, 15, 20, 0);
    rightHead->paintHeadAt(g, w - 15, 20, 2);
}

void GameScreen::paintTargetLine(DrawContext& g, const CharPtr& me) {
    const int32_t x = getInstance()->hudPanelWidth / 2, shift = DrawContext::keyboardShift;
    // Standing on a waypoint takes precedence over any focus, and the hint to enter replaces both
    // name and detail.
    if (me->isStandingOnWaypointA() || me->isStandingOnWaypointB()) {
        centred(g, BitmapFont::tahoma_7_green2, TextTable::enterText, x, shift + 8);
        return;
    }
    const FontPtr& font = BitmapFont::tahoma_7b_green2;
    // These are the values for an empty focus: my own name and power. A focus below overwrites
    // them.
    std::string name = me->name, detail = TextFormat::formatNumber(me->power);
    if (const auto& mob = me->mobFocus) {
        name = mobName(mob);
        // A mob of template 0 shows its name without hit points.
        detail = mob->templateId != 0 ? TextFormat::formatNumber(mob->hp) : std::string{};
    } else if (const auto& npc = me->npcFocus) {
        name = npcName(npc);
        detail.clear();
        // The bean tree shows its beans against its maximum, such as 5/10. Other NPCs have no
        // second line.
        if (npc->npcTemplate && npc->npcTemplate->npcTemplateId == kBeanTreeTemplate && beanTree)
            detail = std::to_string(beanTree->beans) + "/" + std::to_string(beanTree->maxBeans);
    } else if (const auto& other = me->charFocus) {
        name = other->name;
        detail = TextFormat::formatNumber(other->hp);
    }
    // A long name centred on the panel would run off the window's left edge.
    const int32_t halfName = font ? (font->getWidth(name) + 1) / 2 : 0;
    // With the panel's centre at 60, a name 150 pixels wide is centred at 75 and so starts exactly
    // at the left edge. The detail line stays at the panel's centre.
    centred(g, font, name, std::max(x, halfName), shift + 9);
    if (!detail.empty()) centred(g, font, detail, x, shift + 22);
}

void GameScreen::paintCountdown(DrawContext& g) {
    const auto screen = getInstance();
    if (!isArenaFight() || screen->countdownSeconds <= 0) return;
    const int64_t now = SysUtil::nowMillis();
    screen->countdownStart = now;
    // The countdown advances as it is painted. countdownNow holds the time of the last step, and a
    // call takes off one second at most. The step from 1 to 0 still paints the 0, and the next
    // call returns early.
    if (now - screen->countdownNow >= 1000) {
        screen->countdownNow = now;
        --screen->countdownSeconds;
    }
    BitmapFont::tahoma_7b_white->drawStringShadow(g, std::to_string(screen->countdownSeconds), MainCanvas::w / 2,
                                                  13, BitmapFont::ALIGN_CENTER, BitmapFont::tahoma_7b_brown);
}

void GameScreen::paintMenuCornerFlare(DrawContext& g) {
    const auto screen = getInstance();
    if (!screen->menuCornerTapped) return;
    g.drawImage(MapItem::flarePicture, 40, 35, kBottomCentre);
    // The ticks count paints, not time. Starting from 3, the flare is painted four times, and then
    // the tap is forgotten.
    if (--screen->menuCornerTicks < 0) {
        screen->menuCornerTicks = 0;
        screen->menuCornerTapped = false;
    }
}

// ---- Status panels

void GameScreen::paintCharPanel(DrawContext& g, int32_t fromLeft, const CharPtr& c) {
    (void)fromLeft;  // every caller paints from the left
    const auto screen = getInstance();
    const bool mine = c == Char::getOwnCharacter();
    const int32_t hp = barWidth(hpBarW, c->hp, c->maxHp);
    // The lag widths follow the shown values, which can trail the real ones. They are painted
    // first and the real bar goes over them, so a fresh loss stays visible as the strip between
    // the two.
    int32_t hpLag = barWidth(hpBarW, c->hpShown, c->maxHp);
    // For another character the mana width comes from a percentage, so bar and lag are equal and
    // no lost strip shows. 50 percent of an 80-pixel bar gives 40.
    int32_t mp = c->mpPercent * mpBarW / 100, mpLag = mp;
    if (mine) {
        // My own trailing values are kept by the screen, not by the character.
        hpLag = barWidth(hpBarW, screen->shownHp, c->maxHp);
        mp = barWidth(mpBarW, c->mp, c->maxMp);
        mpLag = barWidth(mpBarW, screen->shownMp, c->maxMp);
    }
    if (mine && c->titleSeconds > 0) {
        g.drawImage(titlePanelPicture, 58, 29, 0);
        paintClipped(g, spBarPicture, 83, 31, barWidth(titleBarW, c->titleA, c->titleB), 10, 83, 31, 0);
        const std::string title = c->titleText + ":" + std::to_string(c->titleA) + "/" + std::to_string(c->titleB);
        centred(g, BitmapFont::tahoma_7_white, title, 115, 29);
    }
    // For another character only the right 95 pixels of the panel picture are let through. This
    // clip ends with the first bar, since paintClipped opens it to the whole window again.
    if (!mine) g.setClip(DrawContext::getImageWidth(statusPanelPicture) - 95, 0, 95, 100);
    g.drawImage(statusPanelPicture, 0, 0, 0);
    paintClipped(g, hpLostPicture, 83, 5, hpLag, 10, 83, 5, 0);
    paintClipped(g, hpBarPicture, 83, 5, hp, 10, 83, 5, 0);
    paintClipped(g, mpLostPicture, 83, 20, mpLag, 6, 83, 20, 0);
    paintClipped(g, mpBarPicture, 83, 20, mp, 6, 83, 20, 0);
    // With no mana left, a sliver two pixels wide blinks at the start of the bar: shown for ticks
    // 6 to 9 of every ten.
    if (mine && c->mp == 0 && MainCanvas::gameTick % 10 >= 6) paintClipped(g, mpLostPicture, 83, 20, 2, 6, 83, 20, 0);
}

void GameScreen::paintOpponentPanel(DrawContext& g, const CharPtr& c) {
    const auto screen = getInstance();
    const int32_t half = MainCanvas::w / 2;
    const PicturePtr& panel = statusPanelPicture;
    const int32_t panelW = DrawContext::getImageWidth(panel);
    g.setClip(half - panelW + 58, 0, 95, 100);
    g.drawRegion(panel, 0, 0, panelW, DrawContext::getImageHeight(panel), 2, half + 60, 0, kRightTop);
    // My own bars lag as the status panel's do; another character's by its own shown values.
    const bool mine = c == Char::getOwnCharacter();
    const int32_t hpLag = barWidth(hpBarW, mine ? screen->shownHp : c->hpShown, c->maxHp);
    const int32_t hp = barWidth(hpBarW, c->hp, c->maxHp);
    const int32_t mpLag = mine ? barWidth(mpBarW, screen->shownMp, c->maxMp) : c->mpPercent * mpBarW / 100;
    const int32_t mp = barWidth(mpBarW, c->mp, c->maxMp);
    // The right end stays fixed at half - 23 and the bar shrinks towards it. With half at 160 and
    // a width of 40, the clip box runs from 97 to 137.
    paintClipped(g, hpLostPicture, half - hpLag - 23, 5, hpLag, 10, half - 23, 5, kRightTop);
    paintClipped(g, hpBarPicture, half - hp - 23, 5, hp, 10, half - 23, 5, kRightTop);
    paintClipped(g, mpLostPicture, half + 66 - mpLag - 59 - 23, 20, mpLag, 6, half - 23, 20, kRightTop);
    paintClipped(g, mpBarPicture, half + 66 - mp - 59 - 23, 20, mp, 6, half - 23, 20, kRightTop);
}

void GameScreen::paintCompactPanel(DrawContext& g, int32_t x, int32_t y, const CharPtr& c) {
    const PicturePtr& strip = hpStripPicture;
    g.drawImage(compactFramePicture, x, y, 0);
    // The strip picture holds two bars, one above the other: the lower half is drawn for hit
    // points and the upper half for mana.
    const int32_t a = DrawContext::getImageWidth(strip), hh = DrawContext::getImageHeight(strip) / 2;
    // The width is held between one pixel and the whole strip, so a value of 0 or a maximum of 0
    // still leaves one pixel, and a value over the maximum never reads past the picture.
    const int32_t hp = std::max(1, std::min(a, barWidth(a, c->hp, c->maxHp)));
    const int32_t mp = std::max(1, std::min(a, barWidth(a, c->mp, c->maxMp)));
    g.drawRegion(strip, 0, hh, hp, hh, 0, x + 3, y + 19, 0);
    g.drawRegion(strip, 0, 0, mp, hh, 0, x + 3, y + 25, 0);
    const int32_t nameX = x + DrawContext::getImageWidth(compactFramePicture) / 2 + 1;
    centred(g, BitmapFont::tahoma_7_green2, c->name, nameX, y + 4);
    const std::string focused = focusName(c);
    if (!focused.empty()) centred(g, BitmapFont::tahoma_7_green2, focused, nameX, y + 32);
}

// ---- Bottom HUD

bool GameScreen::isBottomHudBlocked() {
    // The reference may hold no task, so it is tested before taskId is read. While task 0 runs,
    // the whole bottom HUD stays hidden.
    const auto& task = Char::getOwnCharacter()->task;
    return MainCanvas::currentDialog || isTalkShown() || isMenuShown() || isPanelOpen() ||
           (task && task->taskId == 0) || isChatOpen() ||
           std::dynamic_pointer_cast<TwoFieldScreen>(MainCanvas::currentScreen) != nullptr;
}

void GameScreen::paintBottomHud(DrawContext& g) {
    // While a captcha mob is present, its letters take the place of the entire bottom HUD, even
    // where isBottomHudBlocked would hide it.
    if (captchaMob) {
        paintLetterButtons(g);
        return;
    }
    if (isBottomHudBlocked()) return;
    // Death hides the bean here, and paintTouchControls makes the same test for itself. The skill
    // bar depends on hudEnabled alone.
    if (Char::getOwnCharacter()->state != kDeadState) paintBeanButton(g);
    if (hudEnabled) paintSkillBar(g);
    paintTouchControls(g);
}

void GameScreen::paintBeanButton(DrawContext& g) {
    const int64_t e = SysUtil::nowMillis() - getInstance()->lastBeanMillis;
    // The waiting time is the one useHealingBean enforces, scaled to 20 steps: 5000 ms gives 10
    // and 9999 ms gives 19. Outside that span, also when the clock was set back, d is 0 and the
    // button shows as ready.
    const int32_t d = e >= 0 && e <= 9999 ? static_cast<int32_t>(e * 20 / 10000) : 0;
    const bool pressed = isPressed(10);
    if (touchPad && touchPad->isSmall && padMode) {
        const int32_t x = beanX + skillBarX, y = beanY;
        g.drawImage(pressed ? skillSlotSelectedPicture : skillSlotPicture, x - 1, y - 1, 0);
        SmallImageStore::drawSmallImage(g, kBeanSmallImage, x + 3, y + 3, 0, 0);
        BitmapFont::number_gray->drawString(g, std::to_string(beanCount), x + 22, y + 13, BitmapFont::ALIGN_RIGHT);
        if (d > 0) {
            g.setColor(0x298861);
            // The cover's top edge moves down as time passes, so the bean is uncovered from above.
            // At d = 5 it still hides the lower 15 of 20 pixels.
            g.fillRect(x + 3, y + 3 + d, 20, 20 - d);
        }
        return;
    }
    const int32_t left = padMode ? beanX + 10 : beanX + 9, width = padMode ? 20 : 22, full = padMode ? 18 : 20;
    g.setColor(0x939090);
    g.fillRect(left, beanY + 10, width, full);
    g.setColor(0xFFFFFF);
    // Here the white fill rises from below instead: at d = 5 it starts at beanY + 25 and is 5
    // pixels high. The button picture is drawn after both fills and lies over them.
    g.fillRect(left, beanY + (d > 0 ? 30 - d : 10), width, d > 0 ? d : full);
    if (padMode)
        g.drawImage(pressed ? bean2PressedPicture : bean2Picture, beanX + 20, beanY + 20, kCentred);
    else
        g.drawImage(pressed ? beanPressedPicture : beanPicture, beanX, beanY, 0);
    centred(g, BitmapFont::tahoma_7_red, beanCountText(beanCount), beanX + 20, beanY + 15);
}

void GameScreen::paintSkillBar(DrawContext& g) {
    const auto& slots = Main::isPC ? keySkills : onScreenSkills;
    const int32_t wanted = Main::isPC ? static_cast<int32_t>(slots.size()) : skillCount;
    // The row ends at the shortest of the skill list and the two position lists, so no slot is
    // read or placed past its array.
    const int32_t n = std::min({wanted, static_cast<int32_t>(slots.size()), static_cast<int32_t>(skillX.size()),
                                static_cast<int32_t>(skillY.size())});
    // The wanted count is passed on, not the clipped one, because it decides where the key labels
    // go.
    for (int32_t i = 0; i < n; ++i) paintSkillSlot(g, i, slots[static_cast<size_t>(i)], wanted);
}

void GameScreen::paintSkillSlot(DrawContext& g, int32_t i, const SkillPtr& skill, int32_t slotCount) {
    const int32_t x = skillBarX + skillX[static_cast<size_t>(i)], y = skillY[static_cast<size_t>(i)];
    if (Main::isPC) {
        // Slots 0 to 8 carry the digits 1 to 9, and the tenth carries 0, in the order of the
        // keyboard's number row.
        const std::string label = i < 9 ? std::to_string(i + 1) : "0";
        // With six slots or more, the first five have their label below and the others above. With
        // fewer than six, every label is above.
        const int32_t o = i > 4 || slotCount < 6 ? -13 : 27;
        centred(g, BitmapFont::tahoma_7b_brown, label, x + 14, y + o);
        // The same label again, one pixel lower in white, leaves the brown one as its edge.
        centred(g, BitmapFont::tahoma_7b_white, label, x + 14, y + o + 1);
    }
    // This compares pointers, not ids. It works because the slots are filled with the very objects
    // from my character's skill list, and setCurrentSkill takes its skill from there too.
    const bool current = skill && skill == Char::getOwnCharacter()->currentSkill;
    if (!current) g.drawImage(skillSlotPicture, x - 1, y - 1, 0);
    // An empty slot ends here, with its frame already painted.
    if (!skill) return;
    if (current) {
        g.drawImage(skillSlotSelectedPicture, x - 1, y - 1, 0);
        if (!Main::isPC) g.drawRegion(Mob::hpBarPicture, 0, 12, 9, 6, 0, x + 8, y - 7, 0);
    }
    skill->paint(x + 13, y + 13, g);
    const auto screen = getInstance();
    if (i == screen->hoverSlot || (i == screen->pressedSlot && MainCanvas::gameTick % 10 > 5))
        g.drawImage(MapItem::flarePicture, x + 13, y + 14, kCentred);
    // Time left in milliseconds, shown in whole seconds rounded down: 2500 shows as 2, and the
    // last 999 show as 0. Nothing is written once the cooldown is over.
    const int64_t left = skill->lastUsedAt + skill->cooldownMs - SysUtil::nowMillis();
    if (left >= 1) centred(g, BitmapFont::tahoma_7_yellow, std::to_string(left / 1000), x + 14, y + 8);
}

void GameScreen::paintTouchControls(DrawContext& g) {
    // Pad, fire and focus buttons belong to the pad mode and disappear while my character is dead.
    if (!padMode || Char::getOwnCharacter()->state == kDeadState) return;
    g.drawImage(isPressedOrHovered(5) ? fireButtonPressedPicture : fireButtonPicture, fireX + 20, fireY + 20,
                kCentred);
    if (touchPad) touchPad->paint(g);
    g.drawImage(isPressed(13) ? focusPressedPicture : focusPicture, focusX + 20, focusY + 20, kCentred);
}

void GameScreen::paintLetterButtons(DrawContext& g) {
    const CharPtr me = Char::getOwnCharacter();
    // The box is given my character's map position, so it is painted before the translation is
    // reset. The letter buttons after it use screen coordinates.
    CaptchaBox::paint(g, me->cx, me->cy);
    resetTranslate(g);
    // An open menu, panel or talk hides the letter buttons, but the box above has already been
    // painted.
    if (isMenuShown() || isPanelOpen() || isTalkShown()) return;
    // Letters are counted as code points, not bytes, so a letter of several bytes gets one button
    // and the index fits CodePoints::cut.
    const auto n = static_cast<int32_t>(CodePoints::count(captchaLetters));
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    for (int32_t i = 0; i < n; ++i) {
        // The row is centred: five letters of 40 pixels on a 320-pixel window leave 60 on either
        // side, so the centres run from 80 to 240.
        const int32_t x = letterWidth * i + letterWidth / 2 + (w - n * letterWidth) / 2;
        const auto index = static_cast<size_t>(i);
        // A mark of -1 means untouched, and a letter that has no mark yet counts as untouched too.
        const bool touched = index < captchaLetterMarks.size() && captchaLetterMarks[index] != -1;
        g.drawImage(touched ? roundButtonFocusPicture : roundButtonPicture, x, h - 25, kCentred);
        centred(g, touched ? BitmapFont::tahoma_7b_green2 : BitmapFont::tahoma_7b_brown,
                CodePoints::cut(captchaLetters, index, 1), x, h - 30);
    }
}

// ---- Chat button, notice line, lucky number

bool GameScreen::isChatButtonBlocked() {
    return isChatOpen() || WaitInfo::isShown || MainCanvas::currentDialog || isTalkShown() || isMenuShown() ||
           isPanelOpen();
}

void GameScreen::paintChatButton(DrawContext& g) {
    if (isChatButtonBlocked()) return;
    resetTranslate(g);
    // Special maps and arena fights have no chat button, but the translation has been reset by
    // then in any case.
    if (TileMap::isMapInSpecialList() || isArenaFight()) return;
    const bool pressed = isPressedOrHovered(15);
    const PicturePtr& picture = Main::isPC ? (pressed ? pcChatPressedPicture : pcChatPicture)
                                           : (pressed ? chatPressedPicture : chatPicture);
    g.drawImage(picture, chatX + 17, chatY + DrawContext::keyboardShift + 17, kCentred);
}

void GameScreen::paintNoticeLine(DrawContext& g) {
    if (serverNotices.empty() || !showNotices) return;
    const int32_t w = MainCanvas::w, top = MainCanvas::h - 13;
    // The clip holds the running text inside the strip while updateNotices moves noticeX from the
    // right edge to beyond the left one.
    g.setClip(0, top, w, 15);
    g.fillRectColor(0, top, w, 15, 0x000000, 128);
    BitmapFont::tahoma_7b_yellow->drawStringShadow(g, serverNotices.front(), noticeX, top, BitmapFont::ALIGN_LEFT,
                                                   BitmapFont::tahoma_7b_brown);
    // What the paint draws next is not held to the strip.
    clipWhole(g);
}

void GameScreen::paintLuckyNumber(DrawContext& g) {
    const auto screen = getInstance();
    if (screen->letterTicks == 0) return;
    std::string digits;
    // The shorter of the two lists sets the count, so only as many values show as there are
    // targets. Values 3 and 7 with two targets read "3 7 ", with a space after each.
    const size_t n = std::min(screen->letterTargets.size(), screen->letterValues.size());
    for (size_t i = 0; i < n; ++i) digits += std::to_string(screen->letterValues[i]) + " ";
    InfoBubble::paintPopupFrame(g, 20, 45, 95, 35, 0xFFFFFF, false);
    centred(g, BitmapFont::tahoma_7b_brown, TextTable::luckyNumberTitle, 68, 50);
    centred(g, BitmapFont::tahoma_7b_brown, digits, 68, 65);
}
