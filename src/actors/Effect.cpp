/*
 * Plays sprite animations from sheets cached by effect id, reading a sheet from packaged files or
 * asking the server for it. Each tick, update runs step, which moves the frame index according to
 * the animation type, looks up the frame and, from the last index on, lets the effect rest, repeat
 * or leave its holder. The sheet cache and the request times are shared by all effects, so a sheet
 * can be trimmed while an effect still needs it; that effect then waits as if the data had not
 * come yet.
 */
#include "actors/Effect.h"

#include <exception>

#include "actors/Char.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/FileCheck.h"
#include "foundation/GameMath.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "net/RequestSender.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kUntrimmedMap = 130;
constexpr int32_t kTrimAt = 11;
constexpr int32_t kTrimCount = 5;
constexpr int32_t kSharedDataId = 106;
constexpr int32_t kNearSquare = 100;
constexpr int32_t kSoundFirstId = 62, kSoundLastId = 65;
constexpr int32_t kPassSound = 30;
constexpr float kPassVolume = 0.5f;
// Data that never comes must not keep an effect (and its memory) for ever: 10 s at 40 ticks a second.
constexpr int32_t kDataWaitTicks = 400;
constexpr int64_t kAskAgainMillis = 2000;

bool usesUnsignedLayout(int32_t dataId) {
    return dataId >= 101 && dataId <= 199;
}

// Loads the packaged files into the sheet; false when they are not packaged.
bool loadPackaged(SpriteSheet& sheet, int32_t dataId) {
    const std::string folder = "/effectdata/" + std::to_string(dataId);
    auto file = FileCheck::open("/x" + std::to_string(DrawContext::zoomLevel) + folder + "/data");
    if (!file) return false;
    if (usesUnsignedLayout(dataId)) {
        sheet.readDataUnsigned(file->reader);
    } else {
        sheet.readData(file->reader);
    }
    sheet.image = MainCanvas::loadImage(folder + "/img.png");
    return true;
}
}  // namespace

Effect::Effect(int32_t id, int32_t x, int32_t y, int32_t layer, int32_t loop, int32_t loopCount)
    : id(id), x(x), y(y), loop(loop), loopCount(loopCount), layer(layer) {
    const std::string key = std::to_string(id);
    // True only when this call added the sheet, so an id is listed again if its sheet was trimmed
    // and then loaded anew.
    if (makeDataAvailable()) loadedDataIds.add(std::make_shared<std::string>(key));
    if (!isKeyListed(key)) inUseDataIds.add(std::make_shared<std::string>(key));
}

Effect::Effect(int32_t id, const std::shared_ptr<Char>& c, int32_t layer, int32_t loop, int32_t loopCount,
               int32_t isStand)
    : id(id),
      animType(4),
      c(c),
      loop(loop),
      loopCount(loopCount),
      layer(layer),
      isStand(isStand),
      transform(-1) {
    makeDataAvailable();
}

int32_t Effect::dataIdOf(int32_t id) {
    return id >= kFirstFixed && id <= kLastFixed ? kSharedDataId : id;
}

bool Effect::makeDataAvailable() const {
    if (findData(id)) return false;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->id = id;
    const int32_t dataId = dataIdOf(id);
    // For id 43 the files of 106 are read, but the sheet is cached under 43. Without packaged
    // files the empty sheet is cached all the same, which stops later effects of this id from
    // loading or asking again while it stays there.
    if (!loadPackaged(*sheet, dataId)) askForData(dataId);
    addData(sheet);
    return true;
}

void Effect::askForData(int32_t dataId) {
    const int64_t now = SysUtil::nowMillis();
    // Times are kept per data id, so effects 42 to 46 share one. Asked at 5000, a call at 6500 is
    // dropped and one at 7000 asks again.
    const auto asked = dataAskedAt.find(dataId);
    // A clock set back counts as time passed.
    if (asked != dataAskedAt.end() && now >= asked->second && now - asked->second < kAskAgainMillis) return;
    dataAskedAt[dataId] = now;
    RequestSender::getInstance().requestEffectData(dataId);
}

void Effect::dataArrived(int32_t id) {
    dataAskedAt.erase(dataIdOf(id));
}

SpriteSheetPtr Effect::findData(int32_t id) {
    for (const auto& sheet : dataCache) {
        if (sheet && sheet->id == id) return sheet;
    }
    return nullptr;
}

void Effect::addData(const SpriteSheetPtr& sheet) {
    dataCache.add(sheet);
    // The eleventh sheet sets off the trim and six remain, the new one last.
    if (TileMap::mapId == kUntrimmedMap || dataCache.size() < kTrimAt) return;
    for (int32_t i = 0; i < kTrimCount; ++i) dataCache.removeAt(0);
}

void Effect::removeData(int32_t id) {
    for (int32_t i = 0; i < dataCache.size(); ++i) {
        const auto sheet = dataCache.at(i);
        if (sheet && sheet->id == id) {
            dataCache.removeAt(i);
            return;
        }
    }
}

bool Effect::isKeyListed(const std::string& key) {
    for (const auto& listed : inUseDataIds) {
        if (listed && *listed == key) return true;
    }
    return false;
}

void Effect::leaveManager() const {
    for (int32_t i = 0; i < EffectManager::effects.size(); ++i) {
        if (EffectManager::effects.at(i).get() == this) {
            EffectManager::effects.removeAt(i);
            return;
        }
    }
}

void Effect::update() {
    try {
        step();
    } catch (const std::exception&) {
        // For an effect in the manager's list, this keeps a failing step from being run again on
        // later ticks.
        leaveManager();
    }
}

void Effect::step() {
    // Effects 42 to 46 stop here, so they neither wait for data nor rest or end; paintAt draws
    // nothing until their sheet has a picture.
    if (stepFixed()) return;
    const auto sheet = findData(id);
    if (!sheet || !sheet->image) {
        waitForData();
        return;
    }
    // A sheet whose table lost its sequence cannot play.
    if (sheet->sequence.empty()) {
        leaveManager();
        return;
    }
    const int32_t length = static_cast<int32_t>(sheet->sequence.size());
    // Left until a sheet is there, because the random starting index depends on the sequence's
    // length.
    if (!started) start(length);
    advance(length);
    if (frameIndex == length / 2 && id >= kSoundFirstId && id <= kSoundLastId)
        SoundEffects::playAt(x, y, kPassSound, kPassVolume);
    // Loop bounds come from the server: an index outside the sequence keeps the frame.
    if (frameIndex >= 0 && frameIndex < length) frame = sheet->sequence[static_cast<size_t>(frameIndex)];
    // Both length - 1 and length, where the index is held, count as the end. The end step
    // therefore runs on each resting tick, which is how waitTicks gets counted.
    if (frameIndex < length - 1) {
        visible = true;
        return;
    }
    endOfSequence();
}

void Effect::waitForData() {
    // The count is not set back when a picture arrives, so separate waits add up.
    if (++dataWaitTicks < kDataWaitTicks) return;
    if (animType != 4) {
        leaveManager();
    } else if (const auto target = c.lock()) {
        target->removeEffect(0, id);
    }
}

bool Effect::stepFixed() {
    if (id < kFirstFixed || id > kLastFixed) return false;
    // Id 43 takes row 1: frame 2 for five ticks, then frame 3 for five, then again from the start.
    const auto& sequence = fixedSequences[static_cast<size_t>(id - kFirstFixed)];
    if (frameIndex < 0 || frameIndex >= static_cast<int32_t>(sequence.size())) frameIndex = 0;
    frame = sequence[static_cast<size_t>(frameIndex)];
    if (++frameIndex >= static_cast<int32_t>(sequence.size())) frameIndex = 0;
    return true;
}

void Effect::start(int32_t length) {
    started = true;
    // Type 1 always starts from index 0; the other types get a random index, so copies placed
    // together do not move in step.
    if (animType == 1 || length < 2) return;
    frameIndex = GameMath::randomRange(0, length - 1);
    if (animType != 0) return;
    // An empty idle range from the server starts at its first index.
    frameIndex = loopTo > loopFrom ? GameMath::randomRange(loopFrom, loopTo) : loopFrom;
}

void Effect::advance(int32_t length) {
    switch (animType) {
        case 0:
            advanceDecoration(length);
            break;
        case 1:
        case 3:
            if (frameIndex < length) ++frameIndex;
            break;
        case 2:
            if (frameIndex < length) ++frameIndex;
            // Type 2 counts on every tick, not just at the end of a pass, so loopCount is here the
            // number of ticks between random changes of transform.
            if (++waitTicks == loopCount) {
                waitTicks = 0;
                transform = GameMath::randomRange(0, 2);
            }
            break;
        case 4:
            // Once the character is gone the effect keeps its last position.
            if (const auto target = c.lock()) {
                x = target->cx;
                y = target->cy;
            }
            if (frameIndex < length) ++frameIndex;
            break;
        default:
            break;
    }
}

void Effect::advanceDecoration(int32_t length) {
    const auto me = Char::getOwnCharacter();
    const int32_t half = kNearSquare / 2;
    // The own character inside the square centred on the effect breaks the idle loop, but only
    // strictly between the bounds. With loopFrom 4 and loopTo 10, indices 5 to 9 react; the index
    // jumps to 10 and the triggered branch below moves it to 11 in the same tick.
    if (GameMath::inRect(x - half, y - half, kNearSquare, kNearSquare, me->cx, me->cy) &&
        loopFrom < frameIndex && frameIndex < loopTo) {
        frameIndex = loopTo;
        triggered = true;
    }
    if (triggered) {
        if (frameIndex < length) ++frameIndex;
        return;
    }
    // With bounds 4 and 10, index 9 goes back to 4. An unset loopTo of -1 is never met, so the
    // sequence runs on to its end.
    if (++frameIndex == loopTo) frameIndex = loopFrom;
}

void Effect::endOfSequence() {
    if (animType == 0 || animType == 3) visible = false;
    if (loopCount == -1) leaveManager();
    // Type 2 starts over without a rest and without looking at loop.
    if (animType == 2) {
        frameIndex = 0;
        return;
    }
    if (animType == 4) {
        endOfCharacterLoop();
        return;
    }
    // In the last loop the picture disappears at once, while the effect stays listed until its
    // rest is counted out.
    if (animType == 1 && loop == 1) visible = false;
    restOrNextLoop();
}

void Effect::endOfCharacterLoop() {
    if (loop == -1) {
        frameIndex = 0;
        return;
    }
    // With loop 2 and loopCount 3, the end is held for three ticks, the sequence plays again, and
    // after three more ticks the character drops the effect.
    if (++waitTicks != loopCount) return;
    waitTicks = 0;
    --loop;
    frameIndex = 0;
    if (loop != 0) return;
    if (const auto target = c.lock()) target->removeEffect(0, id);
}

void Effect::restOrNextLoop() {
    triggered = false;
    // With loopCount 3 the rest covers one tick at length - 1 and two at length; the third sends
    // the index back to 0.
    if (++waitTicks != loopCount) return;
    waitTicks = 0;
    frameIndex = 0;
    if (loop == -1) {
        if (loopCount >= 2) transform = GameMath::randomRange(0, 2);
        return;
    }
    if (--loop == 0) leaveManager();
}

void Effect::paint(DrawContext& g) const {
    paintAt(g, 0, 0);
}

void Effect::paintAt(DrawContext& g, int32_t dx, int32_t dy) const {
    if (!visible) return;
    // Looked up again for each paint, since the cache may have dropped the sheet since the last
    // tick.
    const auto sheet = findData(id);
    if (!sheet || !sheet->image) return;
    sheet->paintFrame(g, frame, x + dx, y + dy, transform, layer);
}
