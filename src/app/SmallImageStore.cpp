/*
 * Draws icons by id and loads them on first use. A draw call tries the atlas and its big pictures,
 * then the holder in images, and otherwise calls requestImage(), which looks in the package, then
 * the record store, then asks the server. The server's picture comes back through setImage().
 * update() ages the holders, so an icon that is no longer painted is freed and loaded again when
 * needed. Ids outside the size of images are ignored by the loading and slot methods.
 */
#include "app/SmallImageStore.h"

#include <algorithm>
#include <exception>
#include <string>

#include "app/MainCanvas.h"
#include "app/SmallImage.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/ResourceDataReader.h"
#include "net/RequestSender.h"

void SmallImageStore::init() {
    instance.reset();
    auto store = std::make_shared<SmallImageStore>();
    readAtlas();
    // Set last, so instance stays empty while the atlas is read.
    instance = store;
}

void SmallImageStore::readAtlas() {
    auto record = RecordStore::loadBytes("VL_image");
    if (!record) return;
    try {
        ResourceDataReader reader(std::move(*record));
        const int32_t count = reader.readShort();
        if (count < 0) return;
        // Entries not reached by a short record stay zero.
        std::vector<AtlasEntry> entries(static_cast<size_t>(count), AtlasEntry{});
        // Stored before the entries are read, so an exception midway keeps those already filled. A
        // missing record or a negative count leaves the previous atlas.
        atlas = entries;
        for (int32_t i = 0; i < count; ++i) {
            AtlasEntry& entry = (*atlas)[i];
            entry[0] = reader.readUnsignedByte();
            for (int k = 1; k < 5; ++k) entry[k] = reader.readShort();
        }
    } catch (const std::exception&) {
        // The entries read so far stay.
    }
}

void SmallImageStore::createPlaceholder() {
    placeholder = Picture::createRGBImage({0}, 1, 1, false);
}

void SmallImageStore::loadBigImages() {
    // Pictures missing at start (no pack yet) are tried again, so a downloaded pack shows.
    if (bigImages &&
        std::all_of(bigImages->begin(), bigImages->end(), [](const auto& p) { return p != nullptr; }))
        return;
    std::array<std::shared_ptr<Picture>, 5> loaded;
    for (int i = 0; i < 5; ++i)
        loaded[i] = MainCanvas::loadImageOrRecord("/img/Big" + std::to_string(i) + ".png");
    // Set even if some pictures are missing; the next call then loads all five again.
    bigImages = loaded;
}

bool SmallImageStore::inStore(int32_t id) {
    return id >= 0 && static_cast<size_t>(id) < images.size();
}

std::shared_ptr<SmallImage> SmallImageStore::imageAt(int32_t id) {
    return inStore(id) ? images[id] : nullptr;
}

void SmallImageStore::clearSlot(int32_t id) {
    if (inStore(id)) images[id].reset();
}

void SmallImageStore::setImage(int32_t id, std::shared_ptr<Picture> picture) {
    if (!inStore(id) || !picture) return;
    if (images[id]) {
        // The holder stays, with its counters, for code that keeps a pointer to it.
        images[id]->image = std::move(picture);
    } else {
        images[id] = std::make_shared<SmallImage>(std::move(picture), id);
    }
}

std::string SmallImageStore::recordKey(int32_t id) {
    // Zoom 2 and id 15 give 2Small15.
    return std::to_string(DrawContext::zoomLevel) + "Small" + std::to_string(id);
}

const SmallImageStore::AtlasEntry* SmallImageStore::atlasEntry(int32_t id) {
    if (!atlas || id < 0 || static_cast<size_t>(id) >= atlas->size()) return nullptr;
    const AtlasEntry& entry = (*atlas)[id];
    // An entry with a position or size of 256 or more is refused, and the icon is drawn from its
    // own picture.
    if (entry[1] >= 256 || entry[2] >= 256 || entry[3] >= 256 || entry[4] >= 256) return nullptr;
    return &entry;
}

void SmallImageStore::drawSmallImage(DrawContext& g, int32_t id, int32_t x, int32_t y, int32_t transform,
                                     int32_t anchor) {
    if (bigImages) {
        // On the play screen nothing is drawn or requested until the atlas is there.
        if (!atlas && isPlayScreenShown && isPlayScreenShown()) return;
        if (const AtlasEntry* entry = atlasEntry(id)) {
            const int32_t index = (*entry)[0];
            if (index >= 0 && index < 5 && (*bigImages)[index]) {
                g.drawRegion((*bigImages)[index], (*entry)[1], (*entry)[2], (*entry)[3], (*entry)[4],
                             transform, x, y, anchor);
            }
            // A usable entry ends the call even when its big picture is missing, so no single icon
            // is requested for it.
            return;
        }
    }
    if (auto icon = imageAt(id)) {
        icon->paintWhole(g, transform, x, y, anchor);
    } else {
        requestImage(id);
    }
}

void SmallImageStore::drawSmallImageFrame(DrawContext& g, int32_t id, int32_t frame, int32_t x, int32_t y,
                                          int32_t w, int32_t h, int32_t transform, int32_t anchor) {
    if (bigImages) {
        if (!atlas && isPlayScreenShown && isPlayScreenShown()) return;
        const AtlasEntry* entry = atlasEntry(id);
        // Entries in picture 4, or whose picture is missing, fall through to the single icon.
        if (entry && (*entry)[0] != 4) {
            const int32_t index = (*entry)[0];
            if (index >= 0 && index < 5 && (*bigImages)[index]) {
                g.drawRegion((*bigImages)[index], 0, frame * w, w, h, transform, x, y, anchor);
                return;
            }
        }
    }
    if (auto icon = imageAt(id)) {
        icon->paint(g, transform, frame, x, y, w, h, anchor);
    } else {
        requestImage(id);
    }
}

void SmallImageStore::requestImage(int32_t id) {
    if (!inStore(id)) return;
    if (auto packaged = MainCanvas::loadImage("/SmallImage/Small" + std::to_string(id) + ".png")) {
        images[id] = std::make_shared<SmallImage>(packaged, id);
        return;
    }
    if (auto record = RecordStore::loadBytes(recordKey(id))) {
        // The check value is the record's byte count modulo 127: 1000 bytes must match 111. An id
        // beyond the table counts as a mismatch and goes to the server.
        const bool sizeMatches =
            !sizeCheck || (static_cast<size_t>(id) < sizeCheck->size() &&
                           static_cast<int32_t>(record->size() % 127) == (*sizeCheck)[id]);
        if (sizeMatches) {
            if (auto stored = Picture::createImage(*record, 0, static_cast<int32_t>(record->size()))) {
                images[id] = std::make_shared<SmallImage>(stored, id);
                return;
            }
        }
    }
    // The placeholder fills the slot before the request, so later draws find a holder and do not
    // ask the server every frame.
    images[id] = std::make_shared<SmallImage>(placeholder, id);
    RequestSender::getInstance().requestIcon(id);
}

void SmallImageStore::update() {
    if (MainCanvas::gameTick % 1000 != 0) return;
    int32_t counted = 0;
    for (size_t id = 0; id < images.size(); ++id) {
        // Collect first: an update may clear its own slot.
        if (auto icon = images[id]) {
            icon->update();
            ++counted;
        }
    }
    // A negative imageCount must become 0, as the cast to size_t would make it huge.
    if (counted > 200 && MainCanvas::isLowGraphic)
        images.assign(static_cast<size_t>(std::max<int16_t>(imageCount, 0)), nullptr);
}
