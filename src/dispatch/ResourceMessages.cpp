/*
 * Handles server messages that bring pictures, effect data, tile tables and the downloadable
 * resource pack, and puts them into static stores of other classes. The pack download is split by
 * a kind byte: a version check, a start with the file count, the files one at a time, and an end
 * that writes the version record a later check compares. Its progress lives in static fields of
 * ServerSelectScreen, so the kinds build on one another in that order. Bad counts and cut byte
 * blocks are turned into ReadError by small helpers, and some handlers catch it to fall back while
 * the others let it out.
 */
#include "dispatch/ResourceMessages.h"

#include <charconv>
#include <exception>
#include <memory>
#include <vector>

#include "actors/ClanImage.h"
#include "actors/Effect.h"
#include "app/MainCanvas.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "dispatch/DataVersionMessages.h"
#include "dispatch/MapContentMessages.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/ReadError.h"
#include "foundation/RecordStore.h"
#include "foundation/SpriteSheet.h"
#include "foundation/SysUtil.h"
#include "foundation/TextFormat.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/NetMessage.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/TileMap.h"

namespace {
using SS = ServerSelectScreen;

constexpr int32_t kRestartAction = 8885;

// Stops a negative count before callers cast it to size_t, where it would become a huge size. Zero
// passes.
int32_t readCount(int32_t count) {
    if (count < 0) throw ReadError("negative count");
    return count;
}

// The vector grows as bytes arrive, so its size follows what was really read and not the count the
// message claims.
std::vector<int8_t> readSignedBytes(ByteReader& reader, int32_t count) {
    std::vector<int8_t> bytes;
    const int32_t n = readCount(count);
    for (int32_t i = 0; i < n; ++i) bytes.push_back(reader.readByte());
    return bytes;
}

// A negative count gives an empty vector; the callers here return before this when the count is
// below 1.
std::vector<int16_t> readShorts(ByteReader& reader, int32_t count) {
    std::vector<int16_t> values;
    for (int32_t i = 0; i < count; ++i) values.push_back(reader.readShort());
    return values;
}

// Turns a missing block into an exception, so callers can use the result without testing it.
std::vector<int8_t> readBlock(ByteReader& reader) {
    auto block = TextFormat::readByteArrayFrom(reader);
    if (!block) throw ReadError("byte block cut short");
    return std::move(*block);
}
}  // namespace

// ---- -74: the resource pack download

void ResourceMessages::onCommandMinus74(const MessagePtr& message) {
    // After a cancel every kind is dropped, the end message included, so this handler no longer
    // writes the version record.
    if (SS::downloadCancelled) return;
    ByteReader& reader = *message->reader;
    switch (reader.readUnsignedByte()) {
        case 0:
            return checkResourceVersion(reader);
        case 1:
            return startDownload(reader);
        case 2:
            return storeDownloadedFile(reader);
        case 3:
            return endDownload(reader);
        default:
            return;
    }
}

std::optional<int32_t> ResourceMessages::storedResourceVersion() {
    const auto text = RecordStore::loadString("ResVersion");
    if (!text || text->empty()) return std::nullopt;
    int32_t version = 0;
    const char* end = text->data() + text->size();
    // from_chars stops at the first character that does not fit the number, so the stop position
    // has to be compared with the end: "12" gives 12, while "12a" stops after two of three
    // characters and counts as no version. A value too large for int32_t sets the error instead.
    const auto [stop, error] = std::from_chars(text->data(), end, version);
    // A text that is not a number counts as no version, so the download is offered again.
    if (error != std::errc() || stop != end || version == -1) return std::nullopt;
    return version;
}

void ResourceMessages::showStartScreenUnlessLogin() {
    // The first test matters when both pointers are null: the comparison alone would then hold and
    // the start screen would never be shown.
    if (MainCanvas::currentScreen && MainCanvas::currentScreen == MainCanvas::loginScreen) return;
    if (MainCanvas::serverSelectScreen) MainCanvas::serverSelectScreen->switchToMe();
}

void ResourceMessages::checkResourceVersion(ByteReader& reader) {
    const int32_t version = reader.readInt();
    // An empty optional equals no integer, so a missing or unreadable record takes the path below,
    // the same as a different version.
    if (storedResourceVersion() == version) {
        SmallImageStore::loadBigImages();
        SplashScreen::logo = nullptr;
        SS::resourcesReady = true;
        showStartScreenUnlessLogin();
        return;
    }
    // Nothing is requested from here; the screen is only marked not ready and reset.
    SS::resourcesReady = false;
    if (MainCanvas::serverSelectScreen) MainCanvas::serverSelectScreen->reset();
}

void ResourceMessages::startDownload(ByteReader& reader) {
    SS::statusText = TextTable::downloadingText;
    // The total has to be stored before the first file arrives, because the percentage is divided
    // by it.
    SS::filesExpected = reader.readShort();
    RequestSender::getInstance().requestResource(2, std::nullopt);
}

// Without a slash, rfind returns npos, and adding 1 wraps to 0, so the whole path is kept. At zoom
// level 2, "img/a/b.png" becomes "x2b.png" and "b.png" gives the same, so files that differ only
// in folder share one record.
std::string ResourceMessages::downloadRecordName(const std::string& path) {
    return "x" + std::to_string(DrawContext::zoomLevel) + path.substr(path.rfind('/') + 1);
}

void ResourceMessages::storeDownloadedFile(ByteReader& reader) {
    // Raised again with each file and lowered in endDownload, so it stays true between files.
    MessageDispatcher::isLoadingResources = true;
    // A failed read or save ends in the restart dialog here and does not reach the dispatcher.
    try {
        readDownloadedFile(reader);
    } catch (const std::exception&) {
        MainCanvas::startOKDialogAction(TextTable::restartText, kRestartAction, nullptr);
    }
}

void ResourceMessages::readDownloadedFile(ByteReader& reader) {
    MainCanvas::endDialog();
    // Counted before the file is read, so a file that then fails is counted too.
    ++SS::filesReceived;
    // Whole-number division rounds down, so 3 of 8 files shows 37. An expected count of 0 gives 0
    // and avoids dividing by zero.
    SS::downloadPercent = SS::filesExpected == 0 ? 0 : SS::filesReceived * 100 / SS::filesExpected;
    const std::string path = reader.readUTF();
    const int32_t size = reader.readInt();
    // The size is checked before the buffer is made, so a wrong length cannot cause a huge
    // allocation. It also matters because readFully leaves the buffer untouched on a short
    // message, and its zeros would be saved as the file.
    if (size < 0 || size > reader.available()) throw ReadError("file cut short");
    std::vector<int8_t> bytes(static_cast<size_t>(size));
    reader.readFully(bytes);
    // The record store's name encoding keeps any name, ".." and "" among them, inside its folder.
    RecordStore::saveBytes(downloadRecordName(path), bytes);
}

void ResourceMessages::endDownload(ByteReader& reader) {
    MessageDispatcher::isLoadingResources = false;
    const int32_t version = reader.readInt();
    // Written when the end message arrives, so a download that stops earlier leaves the former
    // version in place for checkResourceVersion to compare.
    RecordStore::saveString("ResVersion", std::to_string(version));
    RequestSender::getInstance().requestResource(3, std::nullopt);
    MainCanvas::endDialog();
    SplashScreen::logo = nullptr;
    SmallImageStore::loadBigImages();
    SysUtil::freeMemory();
    SS::resourcesChecked = true;
    // Set after the big images have been loaded, and before the start screen is shown.
    SS::resourcesReady = true;
    GameScreen::initScreenParts();
    showStartScreenUnlessLogin();
}

// ---- -87: the game data update

void ResourceMessages::onCommandMinus87(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    reader.mark(reader.available());
    DataVersionMessages::readDataUpdate(reader, true);
    // Runs only once readDataUpdate has returned. If that throws, the stored version stays as it
    // was and the check remains pending.
    RecordStore::saveInt("VLdataVersion", GameScreen::dataVersion);
    LoginScreen::gameDataCheckPending = false;
    if (GameScreen::allGroupsCurrent()) DataVersionMessages::onAllGroupsCurrent();
}

// ---- Picture versions and pictures

void ResourceMessages::onCommandMinus77(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    // The cast back to int16_t loses nothing, since the value came from a short.
    const int16_t count = static_cast<int16_t>(readCount(reader.readShort()));
    SmallImageStore::sizeCheck = std::vector<int8_t>(static_cast<size_t>(count), 0);
    SmallImageStore::imageCount = count;
    // Sized like the version table, with every held picture dropped, so icons have to be obtained
    // again after this message.
    SmallImageStore::images.assign(static_cast<size_t>(count), nullptr);
    for (auto& version : *SmallImageStore::sizeCheck) version = reader.readByte();
}

void ResourceMessages::onCommandMinus93(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t count = readCount(reader.readShort());
    // The table starts as zeros and is then filled in place, so entries not reached in a cut
    // message stay 0.
    BackgroundItem::imageVersions = std::vector<int8_t>(static_cast<size_t>(count), 0);
    for (auto& version : *BackgroundItem::imageVersions) version = reader.readByte();
}

void ResourceMessages::onCommandMinus67(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t id = reader.readInt();
    // Only a holder the store made when it asked for the icon takes the picture.
    const auto icon = SmallImageStore::imageAt(id);
    if (!icon) return;
    try {
        const auto bytes = TextFormat::readByteArray(*message);
        if (!bytes) throw ReadError("icon bytes cut short");
        auto picture = MapContentMessages::createImageFromBytes(*bytes);
        if (!picture) throw ReadError("icon picture not made");
        icon->image = std::move(picture);
        // The bytes are stored only after a picture could be made from them, so undecodable data
        // is not kept, and only from zoom level 2 up.
        if (DrawContext::zoomLevel >= 2) RecordStore::saveBytes(SmallImageStore::recordKey(id), *bytes);
    } catch (const std::exception&) {
        // A blank picture, so the icon is not asked for again.
        icon->image = Picture::createRGBImage({0}, 1, 1, true);
    }
}

void ResourceMessages::onCommandMinus66(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int16_t effectId = reader.readShort();
    const auto frames = readBlock(reader);
    const int8_t format = reader.readByte();
    const auto picture = readBlock(reader);
    // Both blocks are read before the lookup, so a cut message throws while the effect is still
    // unchanged. An unknown effect is ignored.
    const auto data = Effect::findData(effectId);
    if (!data) return;
    if (format == 0) {
        data->loadData(frames);
    } else {
        data->loadServerData(frames, format);
    }
    data->image = Picture::createImage(picture, 0, static_cast<int32_t>(picture.size()));
    // Called last, when frames and picture are both in place.
    Effect::dataArrived(effectId);
}

// ---- Image sets

void ResourceMessages::onCommandMinus63(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t id = reader.readUnsignedByte();
    const int8_t count = reader.readByte();
    if (count < 1) return;
    auto set = std::make_shared<ClanImage>();
    set->id = id;
    set->idImage = readShorts(reader, count);
    // The set is stored under its id as text, so id 5 has the key "5", and a set already under
    // that key is replaced. Command -62 instead fills a set that must already exist.
    ClanImage::bagImageSets[std::to_string(id)] = std::move(set);
}

void ResourceMessages::onCommandMinus62(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t id = reader.readUnsignedByte();
    const int8_t count = reader.readByte();
    if (count < 1) return;
    const auto set = ClanImage::find(id);
    if (!set) return;
    auto ids = readShorts(reader, count);
    // Ids below 1 stay in the set, keeping the positions of the others, but are not put in the
    // list of clan image ids. The loop must run before ids is moved away.
    for (const int16_t imageId : ids)
        if (imageId >= 1) SmallImageStore::clanImageIds.push_back(std::to_string(imageId));
    set->idImage = std::move(ids);
}

// ---- -82: the tile type tables

void ResourceMessages::onCommandMinus82(const MessagePtr& message) {
    ByteReader& reader = *message->reader;
    const int32_t tileSets = readCount(reader.readByte());
    // Both tables are indexed by tile set and then by type: typeFlagValues[s][t] holds the flags
    // that belong to the tile ids in typeTileIds[s][t]. They are replaced together here and must
    // keep the same shape.
    TileMap::typeTileIds.assign(static_cast<size_t>(tileSets), {});
    TileMap::typeFlagValues.assign(static_cast<size_t>(tileSets), {});
    for (int32_t s = 0; s < tileSets; ++s) {
        const int32_t types = readCount(reader.readByte());
        auto& flags = TileMap::typeFlagValues[static_cast<size_t>(s)];
        auto& tiles = TileMap::typeTileIds[static_cast<size_t>(s)];
        flags.assign(static_cast<size_t>(types), 0);
        tiles.assign(static_cast<size_t>(types), {});
        for (int32_t t = 0; t < types; ++t) {
            flags[static_cast<size_t>(t)] = reader.readInt();
            // The count is passed through readCount inside the helper, so a negative one throws
            // and 0 leaves the type without tiles.
            const auto ids = readSignedBytes(reader, reader.readByte());
            tiles[static_cast<size_t>(t)].assign(ids.begin(), ids.end());
        }
    }
}
