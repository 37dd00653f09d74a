/*
 * Builds the contents of a newly entered map from one message and brings the play screen back.
 * loadMapInfo reads the body in a fixed order: arrival point, exits, mobs, NPCs, items,
 * decorations, effects and two closing bytes. Each step must consume exactly its own fields, as
 * the next one goes on from the same reader. A good load and a failed one both end in
 * finishMapLoad, which resets my character and the input and shows the screen; a failed one also
 * leads to a reload request. Named pictures arrive by a separate message and go to the image
 * cache.
 */
#include "dispatch/MapContentMessages.h"

#include <charconv>
#include <exception>
#include <memory>

#include "actors/BeanTreeNpc.h"
#include "actors/BigMob.h"
#include "actors/BossMonster.h"
#include "actors/Char.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/GiantMob.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/Task.h"
#include "actors/TimedEffect.h"
#include "actors/TransportShip.h"
#include "actors/TwoFormBoss.h"
#include "app/MainCanvas.h"
#include "app/WaitInfo.h"
#include "assistant/AutoAssistant.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/NamedImageCache.h"
#include "foundation/ReadError.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/CreateCharacterScreen.h"
#include "world/GuideHand.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

using GS = GameScreen;

// Decimal fields of an effect text; anything else is an error that fails the map load.
std::vector<int32_t> splitNumbers(const std::string& value) {
    // Example: "12.0.-5" gives 12, 0 and -5. An empty field, as in "1..2" or after a closing dot,
    // throws, and so does a number too large for 32 bits.
    std::vector<int32_t> fields;
    size_t start = 0;
    while (true) {
        const size_t dot = value.find('.', start);
        const size_t end = dot == std::string::npos ? value.size() : dot;
        int32_t number = 0;
        const char* first = value.data() + start;
        const char* last = value.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, number);
        if (ec != std::errc() || ptr != last || first == last) throw ReadError("bad effect field: " + value);
        fields.push_back(number);
        if (dot == std::string::npos) return fields;
        start = dot + 1;
    }
}

// Removes from a name list every entry the predicate calls unused.
template <typename IsUsed, typename Drop>
void dropUnlisted(ObjectList<std::string>& loaded, IsUsed isUsed, Drop drop) {
    // The index moves on only past a kept entry, since removal shifts the next one into the same
    // place. Null entries are removed without calling drop.
    for (int32_t i = 0; i < loaded.size();) {
        const auto id = loaded.at(i);
        if (id && isUsed(*id)) {
            ++i;
            continue;
        }
        if (id) drop(*id);
        loaded.removeAt(i);
    }
}

}  // namespace

// ---- Command 66

void MapContentMessages::onNamedImage(const MessagePtr& message) {
    try {
        const std::string name = message->reader->readUTF();
        const int8_t frameCount = message->reader->readByte();
        const auto bytes = TextFormat::readByteArrayFrom(*message->reader);
        // A message without bytes still puts the name in the cache, with a null picture. Only
        // bytes that arrived are stored.
        NamedImageCache::put(name, bytes ? createImageFromBytes(*bytes) : nullptr, frameCount);
        if (bytes) NamedImageCache::store(name, frameCount, *bytes);
    } catch (const std::exception&) {
        // A bad picture changes nothing else.
    }
}

PicturePtr MapContentMessages::createImageFromBytes(const std::vector<int8_t>& bytes) {
    try {
        auto picture = Picture::createImage(bytes, 0, static_cast<int32_t>(bytes.size()));
        // Bytes that do not decode give a picture without pixels: no picture.
        return picture && picture->getWidth() > 0 ? picture : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---- The map body

void MapContentMessages::loadMapInfo(const MessagePtr& message) {
    try {
        // An exception from any step lands here, possibly with the map half filled, so the map is
        // requested again instead of being used as it is.
        applyMapBody(*message->reader);
    } catch (const std::exception& error) {
        platform::Log::error(std::string("LOI TAI LOADMAP INFO ") + error.what());
        requestReload();
    }
}

void MapContentMessages::applyMapBody(ByteReader& reader) {
    placeArrival(reader);
    readExits(reader);
    SysUtil::freeMemory();
    readMobs(reader);
    // Runs after readMobs, which restarts the list of templates in use, and before addSummonedMob,
    // which loads the data of my summoned creature itself.
    Mob::dropUnusedSheets();
    addSummonedMob();
    // The value is unused, but the byte must be taken or the NPC count would be read from the
    // wrong place.
    reader.readByte();  // reserved
    readNpcs(reader);
    readItems(reader);
    TileMap::backgroundItems.clear();
    BackgroundItem::beginMapItems();
    // Low graphics alone is not enough to skip: maps of set C and maps 45 to 48 keep their
    // decorations and effects.
    const bool skip = MainCanvas::isLowGraphic && !TileMap::isMapInSetC() &&
                      !(TileMap::mapId >= 45 && TileMap::mapId <= 48);
    if (skip) {
        // Both branches consume the same fields, so endMapBody finds its two bytes either way.
        skipDecorations(reader);
    } else {
        readDecorations(reader);
        BackgroundItem::evictUnusedImages();
        readMapEffects(reader);
        dropUnusedEffectData();
    }
    endMapBody(reader);
}

void MapContentMessages::placeArrival(ByteReader& reader) {
    const int16_t x = reader.readShort();
    const int16_t y = reader.readShort();
    const auto me = Char::getOwnCharacter();
    // The last sent position is set along with the real one, so the arrival itself does not look
    // like a move still to be reported.
    me->cx = me->lastSentX = x;
    me->cy = me->lastSentY = y;
    me->groundX = me->cx;
    me->groundY = me->cy;
    const int32_t right = TileMap::pixelWidth();
    if (me->cx >= 0 && me->cx <= 100) {
        me->dir = 1;
    } else if (me->cx >= right - 100 && me->cx <= right) {
        me->dir = -1;
    }
    if (const auto& bar = GS::infoBar) {
        // Map position minus camera gives the screen position. The camera is still the one from
        // before finishMapLoad.
        bar->x = me->cx - GS::cmx;
        bar->y = me->cy - GS::cmy;
    }
}

void MapContentMessages::readExits(ByteReader& reader) {
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int16_t minX = reader.readShort();
        const int16_t minY = reader.readShort();
        const int16_t maxX = reader.readShort();
        const int16_t maxY = reader.readShort();
        const bool isEnter = reader.readBool();
        const bool isOffline = reader.readBool();
        const std::string name = reader.readUTF();
        Waypoint::create(minX, minY, maxX, maxY, isEnter, isOffline, name);
    }
}

void MapContentMessages::readMobs(ByteReader& reader) {
    const int8_t count = reader.readByte();
    Mob::inUseTemplateIds.clear();
    for (int8_t i = 0; i < count; ++i) {
        // Declarators in one statement are initialised from left to right, so the reads keep the
        // message order. Reading inside the constructor's argument list would not guarantee that.
        const bool isDisable = reader.readBool(), isDontMove = reader.readBool(), isFire = reader.readBool(),
                   isIce = reader.readBool(), isWind = reader.readBool();
        const int8_t templateId = reader.readByte();
        const int8_t sys = reader.readByte();
        const int32_t hp = reader.readInt();
        const int8_t level = reader.readByte();
        const int32_t maxp = reader.readInt();
        const int16_t pointx = reader.readShort(), pointy = reader.readShort();
        const int8_t status = reader.readByte(), levelBoss = reader.readByte();
        const bool isBig = reader.readBool();
        // The loop index becomes the mob's id, so ids follow the order of the records. A plain mob
        // is built for every record, and the special kinds below take their position, health and
        // maximum from it.
        auto mob = std::make_shared<Mob>(i, isDisable, isDontMove, isFire, isIce, isWind, templateId, sys, hp,
                                         level, maxp, pointx, pointy, status, levelBoss);
        mob->isBig = isBig;
        const auto mobTemplate = mob->getTemplate();
        if (mobTemplate && mobTemplate->type != 0) {
            // Mobs of a non-zero template type are spread out so that they do not stand in one
            // spot. Index 0 faces left and moves 10 pixels right; index 19 faces right and moves 9
            // pixels left.
            mob->dir = i % 3 != 0 ? 1 : -1;
            mob->x = mob->x - i % 20 + 10;
        }
        mob->isSummoned = false;
        // Taken after the spreading, so a special mob gets the shifted position.
        const auto px = static_cast<int16_t>(mob->x), py = static_cast<int16_t>(mob->y);
        std::shared_ptr<Mob> made = mob;
        // The big flag wins over the template id. A special mob replaces the plain one, so each
        // record adds exactly one mob.
        if (isBig) {
            made = std::make_shared<BigMob>(i, px, py, templateId, mob->hp, mob->maxHp, mob->sys);
        } else if (templateId == 70) {
            made = std::make_shared<TwoFormBoss>(i, px, py, 70, mob->hp, mob->maxHp, mob->sys);
        } else if (templateId == 71) {
            made = std::make_shared<GiantMob>(i, px, py, 71, mob->hp, mob->maxHp, mob->sys);
        } else if (templateId == 72) {
            // This kind gets a fixed 3 where the others pass on the sys value from the message.
            made = std::make_shared<BossMonster>(i, px, py, 72, mob->hp, mob->maxHp, 3);
        }
        GS::mobs.add(made);
    }
}

void MapContentMessages::addSummonedMob() {
    const auto me = Char::getOwnCharacter();
    const auto summoned = me->summonedMob;
    // Nothing to do without a summoned creature, or when the map already has a mob with its id.
    if (!summoned || GS::findMob(summoned->mobId)) return;
    summoned->loadData();
    // It starts 40 pixels above me, which needs the position set by placeArrival.
    summoned->x = me->cx;
    summoned->y = me->cy - 40;
    GS::mobs.add(summoned);
}

void MapContentMessages::readNpcs(ByteReader& reader) {
    const int8_t count = reader.readByte();
    for (int8_t i = 0; i < count; ++i) {
        const int8_t status = reader.readByte();
        const int16_t cx = reader.readShort(), cy = reader.readShort();
        const int8_t templateId = reader.readByte();
        const int16_t avatar = reader.readShort();
        // The skip comes after all the fields are read, so the reader stays in step. The index
        // still counts hidden NPCs, so the ids of later ones do not shift.
        if (isNpcHidden(templateId)) continue;
        if (templateId == 4) {
            auto tree = std::make_shared<BeanTreeNpc>(i, status, cx, cy, templateId, avatar);
            // The tree is also kept in GS::beanTree, and a request is sent for it. It stands at
            // the y from the message, while other NPCs are placed 3 pixels lower.
            GS::beanTree = tree;
            RequestSender::getInstance().sendByte34b(2);
            GS::npcs.add(tree);
        } else {
            GS::npcs.add(std::make_shared<Npc>(i, status, cx, cy + 3, templateId, avatar));
        }
    }
}

// Template 6 is never shown; 7 to 9 and 16 wait for my task to reach them.
bool MapContentMessages::isNpcHidden(int32_t templateId) {
    if (templateId == 6) return true;
    const auto task = Char::getOwnCharacter()->task;
    // Every template but 6 needs a task, so without one the whole map load fails.
    if (!task) throw ReadError("my character has no task");
    const bool earlyTemplate = templateId >= 7 && templateId <= 9;
    if (earlyTemplate && task->taskId < 7) return true;
    // Within task 7 the step decides: template 8 is hidden at index 1 and shown from index 2.
    if (earlyTemplate && task->taskId == 7 && task->index < 2) return true;
    return templateId == 16 && task->taskId < 6;
}

void MapContentMessages::readItems(ByteReader& reader) {
    const int8_t count = reader.readByte();
    for (int32_t i = 0; i < count; ++i) {
        const int16_t itemMapID = reader.readShort(), itemTemplateID = reader.readShort();
        const int16_t x = reader.readShort(), y = reader.readShort();
        const int32_t playerId = reader.readInt();
        // Only an owner of -2 is followed by this extra short. Reading it for other owners would
        // shift all later items.
        const int16_t r = playerId == -2 ? reader.readShort() : 0;
        bool known = false;
        // An id already on the map keeps its first item, so a repeated record adds no second one.
        for (const auto& item : GS::items) known = known || (item && item->itemMapID == itemMapID);
        if (known) continue;
        MapItem::addToMap(
            std::make_shared<MapItem>(MapItem::OwnedBy{playerId}, itemMapID, itemTemplateID, x, y, r));
    }
}

void MapContentMessages::readDecorations(ByteReader& reader) {
    const int16_t count = reader.readShort();
    for (int32_t j = 0; j < count; ++j) {
        const int16_t id = reader.readShort(), x = reader.readShort(), y = reader.readShort();
        // An unknown id is passed over but still counts in j, so the mirroring of later items
        // depends on their place in the message.
        if (!TileMap::findBackgroundItem(id)) continue;
        // Every second item is mirrored for variety where allowed: entry 3 gets transform 2, entry
        // 4 gets 0. Map 45 has no mirroring.
        const int32_t transform =
            TileMap::mayMirrorBackgroundItem(id) && TileMap::mapId != 45 && j % 2 == 1 ? 2 : 0;
        if (auto item = BackgroundItem::placeItem(id, x, y, transform)) item->parseOptions();
    }
}

// Low graphics: the decorations and effects are read past and the effect lists stay as they were.
void MapContentMessages::skipDecorations(ByteReader& reader) {
    const int16_t decorCount = reader.readShort();
    for (int32_t j = 0; j < decorCount; ++j) {
        // Three shorts per decoration and two strings per effect, just as the full readers take
        // them.
        reader.readShort(), reader.readShort(), reader.readShort();
    }
    const int16_t effectCount = reader.readShort();
    for (int32_t j = 0; j < effectCount; ++j) {
        reader.readUTF(), reader.readUTF();
    }
}

void MapContentMessages::readMapEffects(ByteReader& reader) {
    BackgroundLayers::fogStripOn = false;
    BackgroundLayers::fogCloudCount = 0;
    // The old map's effects and layers go before the new ones are read, because parseMapEffects
    // only adds.
    EffectManager::effects.clear();
    BackgroundLayers::layers.clear();
    Effect::inUseDataIds.clear();
    const int16_t count = reader.readShort();
    for (int32_t j = 0; j < count; ++j) {
        const std::string key = reader.readUTF();
        const std::string value = reader.readUTF();
        parseMapEffects(key, value);
    }
}

void MapContentMessages::dropUnusedEffectData() {
    dropUnlisted(
        Effect::loadedDataIds, [](const std::string& id) { return Effect::isKeyListed(id); },
        [](const std::string& id) {
            int32_t number = 0;
            // The list holds ids as text, while removeData takes the number.
            std::from_chars(id.data(), id.data() + id.size(), number);
            Effect::removeData(number);
        });
}

void MapContentMessages::parseMapEffects(const std::string& key, const std::string& value) {
    // Effects need lowGraphic at 0 or below, and layers still appear at 1. A skipped value is not
    // parsed, so a bad text fails the load only when it would be used. Other keys are ignored.
    if (key == "eff" && TabPanel::lowGraphic <= 0) {
        const auto f = splitNumbers(value);
        const size_t n = f.size();
        // Well-formed values have 4, 6, 7 or 9 fields.
        if (n < 4 || n == 5 || n == 8 || n > 9) throw ReadError("bad effect text: " + value);
        const int32_t loop = n >= 6 ? f[4] : -1;
        const int32_t loopCount = n >= 6 ? f[5] : 1;
        auto effect = std::make_shared<Effect>(f[0], f[2], f[3], f[1], loop, loopCount);
        if (n >= 7) effect->animType = f[6];
        if (n >= 9) {
            effect->loopFrom = f[7];
            effect->loopTo = f[8];
        }
        EffectManager::addEffect(effect);
    } else if (key == "beff" && TabPanel::lowGraphic <= 1) {
        const auto f = splitNumbers(value);
        if (f.size() != 1) throw ReadError("bad layer text: " + value);
        BackgroundLayers::addLayer(f[0]);
    }
}

void MapContentMessages::endMapBody(ByteReader& reader) {
    TileMap::bgType = reader.readByte();
    finishMapLoad(reader.readByte());
    // Cleared only after finishMapLoad, so the flag stays up while the screen and my character are
    // being reset.
    Char::isLoadingMap = false;
    SysUtil::freeMemory();
    AutoAssistant::isEnabled = true;
    AutoAssistant::isEnteringZone = false;
    if (AutoAssistant::isNoJumpOnEnter) return;
    // The server learns where I stand: one pixel above the arrival point.
    const auto me = Char::getOwnCharacter();
    me->cy -= 1;
    RequestSender::getInstance().sendCharMove();
    me->cy += 1;
}

// ---- The end of every map load

void MapContentMessages::requestReload() {
    // The play screen's switch asks for the reload itself unless its HUD is hidden; one request only.
    const bool screenAsks = !GS::hideHud;
    // Kind 0 ends the load without a ship or an appearing effect. The HUD flag was saved above
    // because this call switches the screen.
    finishMapLoad(0);
    if (!screenAsks) RequestSender::getInstance().request39();
    Char::isLoadingMap = false;
}

// Order matters here: the camera, tiles and my character are prepared before switchToMe makes the
// play screen current, and the arrival, the notice and the guide hand come after it.
void MapContentMessages::finishMapLoad(int8_t arrivalKind) {
    GS::autoFireTicks = 0;
    GS::zoneChangeAsked = false;
    GS::holdReleaseTicks = 0;
    // Both bars stay off until the play screen is current again (switchToMe below).
    if (GS::infoBar) GS::infoBar->isEnabled = false;
    if (GS::chatBar) GS::chatBar->isEnabled = false;
    CreateCharacterScreen::instance.reset();
    if (MainCanvas::panel) MainCanvas::panel->isShow = false;
    SoundEffects::stopAll();
    if (!GS::wasShown) GS::loadPartData();
    const auto me = Char::getOwnCharacter();
    // The two values are -1 and -1 for kind 0, my x and 0 for kind 1, and -1 and 0 for the rest.
    GS::loadCamera(false, arrivalKind == 1 ? me->cx : -1, arrivalKind == 0 ? -1 : 0);
    TileMap::loadTileImagesIfChanged();
    TileMap::loadTileTypes(TileMap::tileSetId);
    resetMyCharacter();
    MainCanvas::resetInputState();
    // Arriving in the lowest 100 pixels, or below the map, marks me as pulled up and shifts me
    // sideways by a random amount. On a map 600 pixels high this starts at y 500. The server is
    // told, since the position is no longer the one it sent.
    if (me->cy >= TileMap::pixelHeight() - 100) {
        me->isPulledUp = true;
        me->cx += GameMath::random(81);
        RequestSender::getInstance().sendCharMove();
    }
    GS::initScreenParts();
    MainCanvas::loadBackground(TileMap::bgId);
    // The lock is worked out afresh from my running effects: one of type 10 keeps me locked on the
    // new map, and otherwise an old lock ends here.
    bool locked = false;
    for (const auto& effect : me->timedEffects) {
        locked = locked || (effect && effect->template_ && effect->template_->type == 10);
    }
    Char::movementLocked = locked;
    MainCanvas::isKeyHold.fill(false);
    MainCanvas::isKeyPressed.fill(false);
    const auto screen = GS::getInstance();
    // The displayed values start equal to the real ones.
    screen->shownHp = me->hp;
    screen->shownMp = me->mp;
    Char::exitRequested = false;
    screen->switchToMe();
    playArrival(arrivalKind);
    if (GS::isDarkened) {
        // The dragon appears only if both map and zone match the place where it was called. The
        // darkening does not depend on the place, only on a zoom level of 2 or more.
        if (GS::dragonMapId == TileMap::mapId && GS::dragonZoneId == TileMap::zoneId)
            screen->summonDragonAt(screen->dragonX, screen->dragonY);
        if (DrawContext::zoomLevel >= 2) screen->darkenScreen();
    }
    // The waiting notice is hidden first, then the same display shows the map name and zone.
    WaitInfo::hide();
    WaitInfo::show(TileMap::mapName, TextTable::zoneText + " " + std::to_string(TileMap::zoneId), 30);
    MainCanvas::endDialog();
    MainCanvas::isLoadingMap = false;
    // These come last because they point at NPCs and mobs, which must be on the map by now.
    GuideHand::pointAtTaskNpc();
    GuideHand::pointAtMob();
}

void MapContentMessages::resetMyCharacter() {
    const auto me = Char::getOwnCharacter();
    me->vx = 0;
    me->state = 4;
    me->moveStep.reset();
    me->mobFocus = nullptr;
    me->charFocus = nullptr;
    me->npcFocus = nullptr;
    me->itemFocus = nullptr;
    me->skillPaint = nullptr;
    me->skillPaintData = nullptr;
    me->isHeldInPlace = false;
}

void MapContentMessages::playArrival(int8_t arrivalKind) {
    const auto me = Char::getOwnCharacter();
    if (arrivalKind != 0 && arrivalKind != 2 && me->cy <= 10) {
        // Kind 1 means my own planet; any other kind is itself the planet number, so kind 3 passes
        // 3.
        const int32_t planet = arrivalKind == 1 ? me->planet : arrivalKind;
        TransportShip::add(std::make_shared<TransportShip>(me->cx, me->cy, me->head, me->dir, 1, true, planet));
        me->isTeleportHidden = true;
    }
    if (arrivalKind == 2) me->appearWithEffect();
}
