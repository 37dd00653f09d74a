/*
 * Handles leaving a map, entering the next one, and the decoration templates and pictures that
 * maps share. Entry runs in a fixed order: clear the old map, read the header into TileMap, load
 * the tile grid, then pass the same message on for its body. The reader's position links these
 * steps, so each read must match the wire order. Results go straight into static state, and a read
 * that throws midway leaves the earlier fields applied.
 */
#include "dispatch/MapEntryMessages.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/InfoBubble.h"
#include "app/MainCanvas.h"
#include "dispatch/MapContentMessages.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundTint.h"
#include "world/TileMap.h"

// ---- Command -22

void MapEntryMessages::onCommandMinus22(const MessagePtr& /*message*/) {
    // Locks movement first, then drops each focus, which would otherwise still refer to actors of
    // the map being left.
    Char::movementLocked = true;
    Char::exitRequested = true;
    const auto me = Char::getOwnCharacter();
    me->mobFocus = nullptr;
    me->npcFocus = nullptr;
    me->charFocus = nullptr;
    me->itemFocus = nullptr;
    me->focusList.clear();
    me->fightPartnerId = -9999;
    me->duelPartnerId = -9999;
    const auto screen = GameScreen::getInstance();
    screen->resetScreenState();
    screen->center = nullptr;
}

// ---- Command -24

void MapEntryMessages::onCommandMinus24(const MessagePtr& message) {
    clearMapState();
    auto& reader = *message->reader;
    readMapHeader(reader);
    try {
        TileMap::loadMap(TileMap::mapId);
    } catch (const std::exception&) {
        // No packaged tile file: the server sends the grid and the body is applied then.
        RequestSender::getInstance().sendNotMap10(TileMap::mapId);
        // Returning here leaves the body and the dark flag unread and the camera unmoved.
        MessageDispatcher::getInstance()->pendingMapMessage = message;
        return;
    }
    MessageDispatcher::loadMapInfo(message);
    try {
        TileMap::darkFlag = reader.readByte() != 0;
    } catch (const std::exception&) {
        // An older server sends no dark flag: it stays as it was.
    }
    // Copies the target into the current position, leaving the camera no distance to scroll.
    GameScreen::cmx = GameScreen::camTargetX;
    GameScreen::cmy = GameScreen::camTargetY;
}

void MapEntryMessages::clearMapState() {
    Char::isLoadingMap = true;
    GameScreen::beanTree = nullptr;
    MainCanvas::isLoadingMap = true;
    GameScreen::clearMapLists();
    MainCanvas::endDialog();
    TileMap::waypoints.clear();
    InfoBubble::bubbles.clear();
    SysUtil::freeMemory();
}

// The id is read unsigned, so byte 0xC8 gives map 200 and not -56. The unused byte must still be
// consumed, or readUTF would take it as part of the name's length.
void MapEntryMessages::readMapHeader(ByteReader& reader) {
    TileMap::mapId = reader.readUnsignedByte();
    TileMap::planetId = reader.readByte();
    TileMap::tileSetId = reader.readByte();
    TileMap::bgId = reader.readByte();
    reader.readByte();  // unused
    TileMap::mapName = reader.readUTF();
    TileMap::zoneId = reader.readByte();
}

// ---- Command -31

void MapEntryMessages::onCommandMinus31(const MessagePtr& message) {
    auto& reader = *message->reader;
    TileMap::backgroundItemTemplates.clear();
    const int16_t count = reader.readShort();
    // A template's id is its position in the message: the third record gets id 2. A negative count
    // leaves the list empty.
    for (int32_t i = 0; i < count; ++i) {
        auto item = std::make_shared<BackgroundItem>();
        item->templateId = i;
        item->imageId = reader.readShort();
        item->layer = reader.readByte();
        item->dx = reader.readShort();
        item->dy = reader.readShort();
        const int8_t pairCount = reader.readByte();
        // The pairs are dropped but must be read to reach the next record; a count of 3 skips six
        // bytes.
        for (int32_t p = 0; p < pairCount; ++p) reader.readByte(), reader.readByte();
        TileMap::backgroundItemTemplates.add(item);
    }
}

// ---- Command -32

void MapEntryMessages::onCommandMinus32(const MessagePtr& message) {
    auto& reader = *message->reader;
    const int16_t imageId = reader.readShort();
    const int32_t length = reader.readInt();
    if (length < 0) throw ReadError("negative picture length");
    const std::string key = std::to_string(imageId);
    // A length beyond the message takes the blank picture before any array is made.
    PicturePtr picture;
    std::vector<int8_t> bytes;
    if (length <= reader.available()) {
        bytes.resize(static_cast<size_t>(length));
        reader.readFully(bytes);
        picture = MapContentMessages::createImageFromBytes(bytes);
    }
    // Also taken when decoding fails. The blank is cached under the same key, and nothing is saved
    // or tinted.
    if (!picture) {
        BackgroundItem::pictureCache.put(key, Picture::createRGBImage({0}, 1, 1, true));
        return;
    }
    BackgroundItem::pictureCache.put(key, picture);
    // Stores the undecoded bytes under a key that includes the zoom: zoom 2 and picture 14 give
    // "2bgItem14".
    if (DrawContext::zoomLevel >= 2)
        RecordStore::saveBytes(std::to_string(DrawContext::zoomLevel) + "bgItem" + key, bytes);
    BackgroundTint::loadTintedImages(imageId, picture);
}
