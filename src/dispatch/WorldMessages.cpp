/*
 * Acts on server commands: handlers that decode fields pull them from the message's reader in wire
 * order, then update shared static state such as the monster templates, the live mobs, the timers
 * and the map items. The order of the reads is part of the message format, so they must stay in
 * sequence even where a value is used much later.
 */
#include "dispatch/WorldMessages.h"

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ItemTime.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "app/MainCanvas.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/ByteReader.h"
#include "foundation/Picture.h"
#include "foundation/ReadError.h"
#include "foundation/SpriteSheet.h"
#include "foundation/TextFormat.h"
#include "login/LoginScreen.h"
#include "net/NetMessage.h"
#include "play/GameScreen.h"
#include "world/CreateCharacterScreen.h"

namespace {
constexpr int32_t kPlayerWithRadius = -2;

// Turns an empty result into a ReadError, so callers can use the block without checking it.
std::vector<int8_t> readBlock(NetMessage& message) {
    auto block = TextFormat::readByteArray(message);
    if (!block) throw ReadError("byte block cut short");
    return std::move(*block);
}
}  // namespace

void WorldMessages::onCommand2(const MessagePtr& /*message*/) {
    Char::isLoadingMap = true;
    LoginScreen::isRelogin = false;
    if (!GameScreen::wasShown) GameScreen::loadPartData();
    MainCanvas::endDialog();
    // Set before the switch, so the flag already holds when switchToMe runs.
    CreateCharacterScreen::justOpenedByServer = true;
    CreateCharacterScreen::getInstance()->switchToMe();
}

void WorldMessages::onCommand11(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t templateId = reader.readByte();
    const int8_t kind = reader.readByte();
    const auto frames = readBlock(*message);
    const auto picture = readBlock(*message);
    const int8_t pictureKind = reader.readByte();
    const auto& mobTemplate = Mob::templates.at(static_cast<size_t>(templateId));
    // Thrown after all fields are read but before the sheet or a mob is touched.
    if (!mobTemplate) throw ReadError("no such monster template");
    // Created once per template; a later message refills the same shared sheet.
    if (!mobTemplate->spriteSheet) mobTemplate->spriteSheet = std::make_shared<SpriteSheet>();
    SpriteSheet& sheet = *mobTemplate->spriteSheet;
    if (kind == 0) {
        sheet.loadData(frames);
    } else {
        sheet.loadServerData(frames, kind);
    }
    // Runs after the load, since mobs of this template copy their size from the sheet.
    for (int32_t i = 0; i < GameScreen::mobs.size(); ++i) {
        const auto mob = GameScreen::mobs.at(i);
        if (!mob || mob->templateId != templateId) continue;
        mob->w = sheet.width;
        mob->h = sheet.height;
    }
    sheet.image = Picture::createImage(picture, 0, static_cast<int32_t>(picture.size()));
    sheet.frameKind = pictureKind;
    if (pictureKind == 1 || pictureKind == 2) MessageDispatcher::readMobTemplateImage(message, templateId);
}

void WorldMessages::onCommand29(const MessagePtr& message) {
    GameScreen::getInstance()->readZoneList(message);
}

void WorldMessages::onCommand39(const MessagePtr& /*message*/) {}

void WorldMessages::onCommand65(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int8_t id = reader.readByte();
    const std::string text = reader.readUTF();
    const int16_t seconds = reader.readShort();
    // The id decides between update and insert: a new id with 30 seconds adds a timer, the same id
    // with 60 restarts that timer in place, and with 0 removes it.
    if (const auto timer = ItemTime::findGlobal(id)) {
        if (seconds == 0) {
            GameScreen::smallTimers.remove(timer);
        } else {
            timer->init(id, text, seconds);
        }
        return;
    }
    auto timer = std::make_shared<ItemTime>();
    timer->init(id, text, seconds);
    GameScreen::smallTimers.add(std::move(timer));
}

void WorldMessages::onCommand68(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t itemMapID = reader.readShort();
    const int16_t itemTemplateID = reader.readShort();
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    const int32_t playerId = reader.readInt();
    // The radius is on the wire only for owner -2; reading it for other owners would run past this
    // item's fields.
    const int16_t r = playerId == kPlayerWithRadius ? reader.readShort() : 0;
    MapItem::addToMap(
        std::make_shared<MapItem>(MapItem::OwnedBy{playerId}, itemMapID, itemTemplateID, x, y, r));
}
