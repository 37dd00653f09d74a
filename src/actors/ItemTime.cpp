/*
 * Counts timers down in minutes and seconds and draws what is left. Icon timers and text timers
 * share this code and differ in the list they are searched in and removed from. Starting a timer
 * only sets its fields; putting it into a list is up to the caller.
 */
#include "actors/ItemTime.h"

#include "actors/Char.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/LayoutConst.h"
#include "foundation/SysUtil.h"
#include "play/GameScreen.h"

namespace {

ItemTimePtr findIn(const ObjectList<ItemTime>& list, int32_t id) {
    for (const auto& timer : list)
        if (timer && timer->idIcon == id) return timer;
    return nullptr;
}

void drawShadowed(DrawContext& g, const std::string& text, int32_t x, int32_t y, int32_t align) {
    if (BitmapFont::tahoma_7b_white)
        BitmapFont::tahoma_7b_white->drawStringShadow(g, text, x, y, align, BitmapFont::tahoma_7b_brown);
}

}  // namespace

ItemTime::ItemTime(int16_t idIcon, int32_t s) : idIcon(idIcon) {
    restart(s);
}

void ItemTime::restart(int32_t s) {
    // 125 seconds become 2 minutes and 5 seconds.
    seconds = s % 60;
    minutes = s / 60;
    lastRead = lastStep = SysUtil::nowMillis();
}

void ItemTime::init(int32_t id, const std::string& label, int32_t s) {
    idIcon = static_cast<int8_t>(id);
    // Set only here, so a later setSeconds leaves an endless timer endless.
    endless = s == -1;
    isTextTimer = true;
    restart(s);
    text = label;
}

void ItemTime::setSeconds(int32_t s) {
    restart(s);
}

void ItemTime::update() {
    lastRead = SysUtil::nowMillis();
    if (lastRead - lastStep >= 1000) {
        lastStep = lastRead;
        // At most one second comes off per call. From 1 minute 5 seconds, five steps lead to 0
        // minutes 60 seconds, and sixty more bring the minutes to -1.
        if (--seconds <= 0) {
            seconds = 60;
            --minutes;
        }
    }
    // Kept last: the list may hold the only reference to this timer, which is then destroyed by
    // the removal.
    if (minutes < 0 && !(isTextTimer && endless)) removeFromList();
}

void ItemTime::removeFromList() {
    auto& list = isTextTimer ? GameScreen::smallTimers : Char::itemTimes;
    for (int32_t i = 0; i < list.size(); ++i) {
        if (list.at(i).get() == this) {
            list.removeAt(i);
            return;
        }
    }
}

ItemTimePtr ItemTime::findMine(int32_t id) {
    return findIn(Char::itemTimes, id);
}
bool ItemTime::isMineActive(int32_t id) {
    return findMine(id) != nullptr;
}
ItemTimePtr ItemTime::findGlobal(int32_t id) {
    return findIn(GameScreen::smallTimers, id);
}
bool ItemTime::isGlobalActive(int32_t id) {
    return findGlobal(id) != nullptr;
}

void ItemTime::paint(DrawContext& g, int32_t x, int32_t y) const {
    std::string time;
    // Seconds show only in the last minute; an endless timer shows its label alone.
    if (minutes > 0 && !endless)
        time = std::to_string(minutes) + "'";
    else if (minutes == 0 && !endless)
        time = std::to_string(seconds) + "s";
    drawShadowed(g, text + " " + time, x, y, BitmapFont::ALIGN_LEFT);
}

void ItemTime::paintSmall(DrawContext& g, int32_t x, int32_t y) const {
    SmallImageStore::drawSmallImage(g, idIcon, x, y, 0, LayoutConst::CENTER);
    const std::string time = minutes == 0 ? std::to_string(seconds) + "s" : std::to_string(minutes) + "'";
    drawShadowed(g, time, x, y + 15, BitmapFont::ALIGN_CENTER);
}
