/*
 * Looks a picture up by name in a memory table, then in the record store, and otherwise asks for
 * it through onRequestImage. get returns an entry even while its picture is missing. put and store
 * place a picture in memory and in the record store, independently of each other. purgeOld drops
 * entries by the lastUsed time that get stamps, in seconds of canvasTime.
 */
#include "foundation/NamedImageCache.h"

#include <exception>

#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/SysUtil.h"

std::string NamedImageCache::recordKey(const std::string& name) {
    // The zoom level is part of the key, so a picture stored at one zoom is not loaded at another.
    return std::to_string(DrawContext::zoomLevel) + "ImgByName_" + name;
}

void NamedImageCache::put(const std::string& name, std::shared_ptr<Picture> picture, int8_t frameCount) {
    // Replaces the whole entry, so a holder of the earlier one from get keeps the old object and
    // must call get again.
    table.put(name, std::make_shared<FrameImage>(std::move(picture), frameCount));
}

void NamedImageCache::store(const std::string& name, int8_t frameCount, const std::vector<int8_t>& bytes) {
    try {
        std::vector<int8_t> record;
        record.reserve(bytes.size() + 1);
        // The first byte is the frame count and the image follows; loadFromRecord depends on this
        // layout.
        record.push_back(frameCount);
        record.insert(record.end(), bytes.begin(), bytes.end());
        RecordStore::saveBytes(recordKey(name), record);
    } catch (const std::exception&) {
        // A picture that cannot be stored is asked again after a restart.
    }
}

std::shared_ptr<FrameImage> NamedImageCache::loadFromRecord(const std::string& name) {
    try {
        auto record = RecordStore::loadBytes(recordKey(name));
        if (!record || record->empty()) return nullptr;
        auto entry = std::make_shared<FrameImage>();
        entry->frameCount = (*record)[0];
        entry->picture = Picture::createImage(*record, 1, static_cast<int32_t>(record->size()) - 1);
        return entry;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<FrameImage> NamedImageCache::get(const std::string& name, ObjectMap<FrameImage>& table) {
    // The parameter hides the static table, so the entry goes into the map that the caller passed.
    auto entry = table.get(name);
    if (!entry) {
        entry = std::make_shared<FrameImage>();
        if (auto stored = loadFromRecord(name)) {
            entry->picture = stored->picture;
            entry->frameCount = stored->frameCount;
        }
        // Stored even without a picture, so the record store is read once per name and not at each
        // call.
        table.put(name, entry);
    }
    entry->lastUsed = SysUtil::canvasTime / 1000;
    // Counts calls, not time: after a request, the next one goes out on the 200th further call
    // that still finds no picture.
    if (!entry->picture && --entry->retryCountdown <= 0) {
        if (onRequestImage) onRequestImage(name);
        entry->retryCountdown = kRetryCalls;
    }
    return entry;
}

void NamedImageCache::purgeOld(ObjectMap<FrameImage>& table, int32_t minutes, bool all) {
    if (all) {
        table.clear();
        return;
    }
    const int64_t now = SysUtil::canvasTime / 1000;
    std::vector<ObjectMap<FrameImage>::Key> idle;
    for (const auto& [key, entry] : table.entries()) {
        // With minutes = 5, an entry idle for 300 seconds stays and one idle for 301 goes.
        if (!entry || now - entry->lastUsed > static_cast<int64_t>(minutes) * 60) idle.push_back(key);
    }
    for (const auto& key : idle) table.remove(key);
}
