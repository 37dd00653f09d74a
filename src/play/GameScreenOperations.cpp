// Small operations of the play screen that the dispatcher, the panels and the assistant call: finders,
// the pick-up of the focused item, the zone list, the popup box, flashes and the stretched bar.
#include <cstdlib>
#include <exception>

#include "actors/Log.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/NamedImageCache.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/TileMap.h"

namespace {

// A slot without a skill or template gets 127, the highest int8_t, so sortSkills leaves it behind
// the real ids.
int8_t templateIdOf(const SkillPtr& skill) {
    return skill && skill->template_ ? skill->template_->id : 127;
}

}  // namespace

std::shared_ptr<Mob> GameScreen::getMob(int32_t index) {
    return mobs.at(static_cast<int8_t>(index));
}

bool GameScreen::isBagFull() const {
    const auto& bag = Char::getOwnCharacter()->bagItems;
    // A null entry is a free slot; a bag with no entries at all counts as full.
    for (const auto& item : bag)
        if (!item) return false;
    return true;
}

bool GameScreen::isInMapRange53to62() const {
    return TileMap::mapId >= 53 && TileMap::mapId <= 62;
}

void GameScreen::sendKeySkills() {
    sendSkillLayout(keySkills);
}

void GameScreen::startCountdown(int32_t /*seconds*/) {
    countdownStart = countdownNow = SysUtil::nowMillis();
    countdownSeconds = 180;
}

// An exchange sort: equal ids keep their order relative to the one being placed.
void GameScreen::sortSkills() {
    auto& skills = Char::getOwnCharacter()->skills;
    // With ids 5, 3, 1 the first pass ends at 1, 5, 3 and the second gives 1, 3, 5. Comparing i +
    // 1 with the size also covers an empty list.
    for (int32_t i = 0; i + 1 < skills.size(); ++i) {
        auto placed = skills.at(i);
        for (int32_t j = i + 1; j < skills.size(); ++j) {
            const auto later = skills.at(j);
            if (templateIdOf(later) >= templateIdOf(placed)) continue;
            skills.setAt(later, i);
            skills.setAt(placed, j);
            // Slot i now holds later, so placed must follow it; otherwise the next exchange would
            // write the old skill twice and lose this one.
            placed = later;
        }
    }
}

void GameScreen::pickUpFocusedItem() {
    const auto me = Char::getOwnCharacter();
    const auto item = me->itemFocus;
    if (!item) return;
    me->dir = me->cx < item->x ? 1 : -1;
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
    // Reach is a box: 40 pixels sideways still count as near, 40 up or down do not. Beyond it no
    // request goes out; a walk to the item starts and command 8002 is left pending.
    if (std::abs(me->cx - item->x) > 40 || std::abs(me->cy - item->y) >= 40) {
        me->moveStep = MoveStep{item->x, item->y};
        me->pendingCommand = std::make_shared<Command>("", nullptr, 8002, nullptr);
        return;
    }
    if (item->template_ && item->template_->templateID == 673)
        askPickSpecialItem();
    else
        RequestSender::getInstance().pickUpItem(item->itemMapID);
}

void GameScreen::readZoneList(const std::shared_ptr<NetMessage>& message) {
    WaitInfo::hide();
    if (!message || !message->reader) return;
    ByteReader& reader = *message->reader;
    try {
        // A negative count is read as 0, since the cast to size_t would otherwise turn it into a
        // huge size.
        const auto n = static_cast<size_t>(std::max<int8_t>(reader.readByte(), 0));
        // The lists are sized together before any record is read, so an index valid in one is
        // valid in the others, and zones without top entries keep empty names and zeros.
        zoneIds.assign(n, 0), zoneStates.assign(n, 0), zonePlayers.assign(n, 0), zoneCapacity.assign(n, 0);
        zoneTop1Names.assign(n, ""), zoneTop2Names.assign(n, "");
        zoneTop1Values.assign(n, 0), zoneTop2Values.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            zoneIds[i] = reader.readByte();
            zoneStates[i] = reader.readByte();
            zonePlayers[i] = reader.readByte();
            zoneCapacity[i] = reader.readByte();
            // A flag byte of 1 is followed by two name and value pairs; after another value the
            // next zone's record starts at once.
            if (reader.readByte() != 1) continue;
            zoneTop1Names[i] = reader.readUTF();
            zoneTop1Values[i] = reader.readInt();
            zoneTop2Names[i] = reader.readUTF();
            zoneTop2Values[i] = reader.readInt();
        }
        AutoAssistant::lagCountdown = 30;
    } catch (const std::exception& e) {
        Log::print(e.what());
    }
}

void GameScreen::setPopupSize(int32_t w, int32_t h) {
    const int32_t canvasW = MainCanvas::w, canvasH = MainCanvas::h;
    if (canvasW == 128 || canvasH <= 208) w = 126, h = 160;
    popupW = w;
    popupH = h;
    popupX = MainCanvas::hw - w / 2;
    popupY = MainCanvas::hh - h / 2;
    panelListSelection = 0;
    if (MainCanvas::isTouch) {
        if (canvasH <= 240) popupY -= 10;
        if (canvasW >= 320 && std::dynamic_pointer_cast<GameScreen>(MainCanvas::currentScreen)) {
            popupW = 310;
            popupX = canvasW / 2 - 155;
        }
    }
    // With hh 120 and h 240 the centred top is 0, the touch shift makes it -10 and the next line
    // brings it back to 0. Canvases lower than 208 may keep a top down to -10.
    popupY = std::max(popupY, -10);
    if (canvasH > 208) popupY = std::max(popupY, 0);
    if (canvasH == 208 && popupY <= 9) popupY = 10;
}

void GameScreen::startWhiteFlash(int32_t x, int32_t /*y*/) {
    // A flash under way is left alone, since a restart would set its radius back to 0. The flag
    // also makes isBusy true until paintWhiteFlash clears it.
    if (whiteFlash) return;
    SoundEffects::getInstance().playFlashSound();
    whiteFlashRadius = 0;
    whiteFlashStep = 0;
    whiteFlash = true;
    whiteFlashX = x - cmx;
}

void GameScreen::paintStretchedBar(const PicturePtr& left, const PicturePtr& middle, const PicturePtr& right,
                                   int32_t x, int32_t y, int32_t width, int32_t fill, DrawContext& g) {
    g.setClip(x, y, fill, 13);
    if (width > 44) {
        // Pieces are laid 15 apart. For width 50 the loop draws one middle at 15, the fixed middle
        // lies at 20 and the right end at 35, so the overlap takes up the remainder of 5.
        for (int32_t i = 0; i < width / 15 - 2; ++i) g.drawImage(middle, x + 15 + 15 * i, y, 0);
    }
    g.drawImage(left, x, y, 0);
    g.drawImage(middle, x + width - 30, y, 0);
    g.drawImage(right, x + width - 15, y, 0);
    // Leaves the camera's rectangle as the clip, not the one found on entry.
    g.setClip(cmx, cmy, screenWidth, screenHeight);
}

void GameScreen::purgePictures() {
    NamedImageCache::purgeOld(NamedImageCache::table, 10, false);
}
