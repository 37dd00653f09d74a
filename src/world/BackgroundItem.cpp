/*
 * Builds the decorations placed on a map, keeps their pictures in a shared cache and paints them
 * with parallax. placeItem copies a template through makeItem, which caches the plain picture and
 * then, through prepareTint, the tinted one; paint only looks these up. mapImageIds marks what the
 * current map uses and cachedImageIds what is held, so evictUnusedImages must run after the last
 * item is placed, or it drops pictures that are still needed.
 */
#include "world/BackgroundItem.h"

#include <algorithm>
#include <vector>

#include "actors/Char.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "net/RequestSender.h"
#include "play/GameScreen.h"
#include "world/BackgroundTint.h"
#include "world/TileMap.h"

namespace {
template <size_t N>
bool listed(const std::array<int32_t, N>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool listedText(const ObjectList<std::string>& list, const std::string& text) {
    // A new pointer never equals a stored one, so the match rests on the list comparing the
    // strings pointed to.
    return list.contains(std::make_shared<std::string>(text));
}

constexpr int32_t kAnchorTopRight = 24;
}  // namespace

std::string BackgroundItem::blendKey(int32_t imageId, int32_t layer) {
    return std::to_string(imageId) + "blend" + std::to_string(layer);
}

std::string BackgroundItem::tintRecordKey(int32_t imageId, int32_t layer) {
    return "x" + std::to_string(DrawContext::zoomLevel) + "blend" + std::to_string(imageId) + "layer" +
           std::to_string(layer);
}

bool BackgroundItem::isTintExcluded() const {
    return DrawContext::zoomLevel == 1 || TileMap::isMap45Or46Or48() || listed(untintedImageIds, imageId);
}

bool BackgroundItem::hasParallax() const {
    return listed(parallaxImageIds, imageId);
}

bool BackgroundItem::isNameListed(const std::string& id) {
    return listedText(mapImageIds, id);
}

void BackgroundItem::beginMapItems() {
    mapImageIds.clear();
}

// An id outside the version table is treated as when the table is missing.
bool BackgroundItem::isStoredPictureValid(int32_t imageId, size_t length) {
    if (!imageVersions || imageId < 0 || static_cast<size_t>(imageId) >= imageVersions->size()) return true;
    // The remainder is 0 to 126 and fits the signed version byte: a record of 1000 bytes leaves
    // 111 and is accepted only when the table holds 111.
    return static_cast<int32_t>(length % 127) == (*imageVersions)[static_cast<size_t>(imageId)];
}

// A record that fails the version check or does not decode falls through to the bundled file, and
// a missing file to a server request. makeItem caches the 1 by 1 picture returned last, so further
// items with this id do not repeat the request.
PicturePtr BackgroundItem::loadItemPicture(int32_t imageId) {
    const std::string id = std::to_string(imageId);
    if (DrawContext::zoomLevel > 1) {
        const auto bytes = RecordStore::loadBytes(std::to_string(DrawContext::zoomLevel) + "bgItem" + id);
        if (bytes && isStoredPictureValid(imageId, bytes->size())) {
            if (auto picture = Picture::createImage(*bytes)) return picture;
        }
    }
    if (auto picture = MainCanvas::loadImage("/mapBackGround/" + id + ".png")) return picture;
    RequestSender::getInstance().requestBackgroundItemImage(imageId);
    return Picture::createImage(1, 1);
}

BackgroundItemPtr BackgroundItem::placeItem(int32_t templateId, int32_t column, int32_t row,
                                            int32_t transform) {
    const auto source = TileMap::backgroundItemTemplates.at(templateId);
    if (!source) return nullptr;
    auto item = makeItem(*source, column, row, transform);
    TileMap::backgroundItems.add(item);
    return item;
}

BackgroundItemPtr BackgroundItem::makeItem(const BackgroundItem& from, int32_t column, int32_t row,
                                           int32_t transform) {
    const BackgroundItem* source = &from;
    auto item = std::make_shared<BackgroundItem>();
    item->templateId = source->templateId;
    item->imageId = source->imageId;
    item->dx = source->dx;
    item->dy = source->dy;
    item->layer = source->layer;
    item->x = column * TileMap::tileSize;
    item->y = row * TileMap::tileSize;
    item->transform = transform;
    const std::string id = std::to_string(item->imageId);
    if (!pictureCache.get(id)) {
        pictureCache.put(id, loadItemPicture(item->imageId));
        cachedImageIds.add(std::make_shared<std::string>(id));
    }
    if (!isNameListed(id)) mapImageIds.add(std::make_shared<std::string>(id));
    item->prepareTint();
    return item;
}

void BackgroundItem::evictUnusedImages() {
    // Ids are gathered first, since removing from cachedImageIds while iterating over it could
    // upset the loop.
    std::vector<std::shared_ptr<std::string>> unused;
    for (const auto& id : cachedImageIds) {
        if (id && !isNameListed(*id)) unused.push_back(id);
    }
    for (const auto& id : unused) {
        pictureCache.remove(*id);
        pictureCache.remove(*id + "blend1");
        pictureCache.remove(*id + "blend3");
        cachedImageIds.remove(id);
    }
}

void BackgroundItem::prepareTint() {
    // This test must match the one in pictureToDraw, otherwise paint would look for a variant that
    // was not made.
    if (isTintExcluded() || layer == 2 || layer == 4) return;
    if (pictureCache.get(blendKey(imageId, layer))) return;
    const auto base = pictureCache.get(std::to_string(imageId));
    // The 1 by 1 placeholder is too narrow to tint; no variant is cached then, and paint skips the
    // item because pictureToDraw finds none.
    if (!base || base->getWidth() <= 4) return;
    makeTint(base);
}

void BackgroundItem::makeTint(const PicturePtr& base) {
    PicturePtr variant;
    if (const auto bytes = RecordStore::loadBytes(tintRecordKey(imageId, layer)))
        variant = Picture::createImage(*bytes);
    if (!variant) variant = BackgroundTint::tintImage(base, layer, imageId);
    pictureCache.put(blendKey(imageId, layer), variant);
}

PicturePtr BackgroundItem::pictureToDraw() const {
    if (layer == 2 || layer == 4 || isTintExcluded()) return pictureCache.get(std::to_string(imageId));
    return pictureCache.get(blendKey(imageId, layer));
}

void BackgroundItem::updateOffsets() {
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    // Layer 4 shifts against the camera: at cmx 200 the offset is 0, at 300 it is -50, so it
    // passes faster than the map.
    if (layer == 4) offsetX = 100 - cmx / 2;
    if (layer == 3 && ((imageId >= 67 && imageId <= 70) || imageId == 28)) offsetX = 200 - cmx / 3;
    if (hasParallax() && layer <= 3) {
        offsetX = 50 - (cmx >> 4);
        offsetY = (cmy >> 5) - 15;
    }
}

bool BackgroundItem::hasMirrorCopy() const {
    static constexpr std::array<int32_t, 9> plain{156, 157, 159, 165, 167, 168, 169, 170, 238};
    return TileMap::isDarkMap() && imageId >= 138 && !listed(plain, imageId) &&
           !(imageId >= 241 && imageId <= 265);
}

void BackgroundItem::paint(DrawContext& g) {
    if (Char::isLoadingMap) return;
    const auto picture = pictureToDraw();
    if (!picture || imageId == 96) return;
    updateOffsets();
    const int32_t cmx = GameScreen::cmx, cmy = GameScreen::cmy;
    const int32_t px = x + dx + offsetX, py = y + dy + offsetY;
    const int32_t w = picture->getWidth(), h = picture->getHeight();
    const bool inRows = py + h >= cmy && py <= cmy + MainCanvas::h;
    if (px + w >= cmx && px <= cmx + MainCanvas::w && inRows) {
        g.drawRegion(picture, 0, 0, w, h, transform, px, py, 0);
        if (imageId == 11 && TileMap::mapId != 122) paintWater(g, px, py);
    }
    if (!hasMirrorCopy()) return;
    // The copy is reflected about the middle of the map: on a map 1000 wide, an item spanning 100
    // to 140 gets a copy with its right edge at 900, spanning 860 to 900.
    const int32_t mx = TileMap::pixelWidth() - x - dx - offsetX;
    if (mx >= cmx && mx - w <= cmx + MainCanvas::w && inRows)
        g.drawRegion(picture, 0, 0, w, h, 2, mx, py, kAnchorTopRight);
}

void BackgroundItem::paintWater(DrawContext& g, int32_t px, int32_t py) {
    g.setClip(px, py + 24, 48, 14);
    // Ticks 0 to 3 of each 8 give source row 0 and ticks 4 to 7 give row 24, so the surface
    // alternates between two frames.
    const int32_t srcY = ((MainCanvas::gameTick % 8) >> 2) * 24;
    g.drawRegion(TileMap::surfacePicture, 0, srcY, 24, 24, 0, px, py + 24, 0);
    g.drawRegion(TileMap::surfacePicture, 0, srcY, 24, 24, 0, px + 24, py + 24, 0);
    // Puts the camera's clip back; otherwise whatever is painted next would be cut to the 48 by 14
    // water area.
    g.setClip(GameScreen::cmx, GameScreen::cmy, GameScreen::screenWidth, GameScreen::screenHeight);
}
