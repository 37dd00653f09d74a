/*
 * Checks how background items get their pictures, tints and places on the screen. A map load
 * places items from templates, fills a static picture cache from stored records or packaged files,
 * and evicts what the new map does not use. Tinted variants live in the same cache under keys such
 * as 5blend1, for picture 5 on layer 1, and are also kept as records. The fixtures reset the
 * static world state around each test and work in temp folders, so records and files start out
 * empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/RecordingSurface.h"
#include "support/SeededRandom.h"
#include "support/TempFolder.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/BackgroundTestSupport.h"
#include "world/BackgroundTint.h"
#include "world/TileMap.h"

namespace {
using BI = BackgroundItem;
using testsupport::RecordingSurface;
using Kind = RecordingSurface::Kind;

// Templates 0 to n: template k shows picture ids[k] on layers[k].
class BackgroundItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bgtest::resetWorldState();
        MainCanvas::w = 320, MainCanvas::h = 240;
        TileMap::width = 20, TileMap::height = 10;
        // Tile set 1 blends layer 1 and leaves layer 3 as it is, and map 10 is not among those
        // excluded from tinting; the cache tests rely on both.
        TileMap::tileSetId = 1;
        TileMap::mapId = 10;
        GameScreen::screenWidth = 320, GameScreen::screenHeight = 240;
    }
    void TearDown() override { bgtest::resetWorldState(); }

    static void addTemplate(int16_t imageId, int8_t layer, int32_t dx = 0, int32_t dy = 0) {
        auto t = std::make_shared<BI>();
        // The id is the list's size before the add, so ids match positions and the first template
        // is 0.
        t->templateId = TileMap::backgroundItemTemplates.size();
        t->imageId = imageId, t->layer = layer, t->dx = dx, t->dy = dy;
        TileMap::backgroundItemTemplates.add(t);
    }
    // One map's contents: each placement is a template id and a cell.
    static void loadMap(const std::vector<int32_t>& templateIds) {
        TileMap::backgroundItems.clear();
        // The order matters: the load is opened before any item is placed, and eviction comes
        // last, when the pictures in use are known.
        BI::beginMapItems();
        int32_t column = 0;
        // The column advances even for an id that has no template, so a skipped item leaves a gap.
        for (int32_t id : templateIds) BI::placeItem(id, column++, 2, 0);
        BI::evictUnusedImages();
    }
    void writeItem(int32_t zoom, int32_t imageId, int32_t rgb, int32_t size = 20) const {
        bgtest::writePicture(folders.res(),
                             "x" + std::to_string(zoom) + "/mapBackGround/" + std::to_string(imageId), size,
                             size, rgb);
    }
    static int32_t colourOf(const PicturePtr& picture) {
        // A missing picture reads as -1, which matches none of the colours the tests expect.
        return picture ? picture->texture->getRGB(0, 0) : -1;
    }
    static std::vector<int8_t> pngBytes(int32_t rgb) {
        platform::Texture t(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) t.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(rgb));
        const auto png = t.encodePng();
        return {png->begin(), png->end()};
    }

    // Members outlive TearDown, so its reset still runs while the temp folders are in place.
    testsupport::TempAppFolders folders;
    testsupport::CapturingSession session;
};

TEST_F(BackgroundItemTest, AMapLoadFillsTheCacheAndEvictsWhatTheNextMapDoesNotUse) {
    // Zoom 2 is needed because zoom 1 makes no tinted variants.
    DrawContext::zoomLevel = 2;
    writeItem(2, 5, 0x884422), writeItem(2, 6, 0x224488);
    addTemplate(5, 1), addTemplate(6, 2), addTemplate(5, 3);
    loadMap({0, 1, 2, 7});  // template 7 does not exist: skipped
    EXPECT_EQ(TileMap::backgroundItems.size(), 3);
    EXPECT_NE(BI::pictureCache.get("5"), nullptr);
    EXPECT_NE(BI::pictureCache.get("5blend1"), nullptr);
    // Tile set 1 has no blend for layer 3, yet the key is filled: tinting then hands back the base
    // picture itself, and that is what gets cached.
    EXPECT_NE(BI::pictureCache.get("5blend3"), nullptr);
    EXPECT_EQ(BI::pictureCache.get("6blend2"), nullptr);  // layer 2 is never tinted
    const auto item = TileMap::backgroundItems.first();
    // Column 0 and row 2 give x 0 and y 2 * 24 = 48.
    EXPECT_EQ(std::make_pair(item->x, item->y), std::make_pair(0, 48));

    // Only picture 6 is used now, so picture 5 must go together with both of its variants.
    loadMap({1});
    EXPECT_EQ(BI::pictureCache.get("5"), nullptr);
    EXPECT_EQ(BI::pictureCache.get("5blend1"), nullptr);
    EXPECT_EQ(BI::pictureCache.get("5blend3"), nullptr);
    EXPECT_NE(BI::pictureCache.get("6"), nullptr);
    EXPECT_EQ(BI::cachedImageIds.size(), 1);
    EXPECT_TRUE(BI::isNameListed("6"));
    EXPECT_FALSE(BI::isNameListed("5"));
}

TEST_F(BackgroundItemTest, SomeZoomsMapsAndPicturesAreNeverTinted) {
    struct Case {
        int32_t zoom, map;
        int16_t imageId;
        bool excluded;
    };
    // Map 47 is tinted although 46 and 48 are not, so the excluded maps are separate values and
    // not a range.
    const Case cases[] = {{1, 10, 5, true},   {2, 10, 5, false},  {2, 45, 5, true},  {2, 46, 5, true},
                          {2, 48, 5, true},   {2, 47, 5, false},  {2, 10, 79, true}, {2, 10, 144, true},
                          {2, 10, 218, true}, {2, 10, 116, false}};
    for (const auto& c : cases) {
        DrawContext::zoomLevel = c.zoom;
        TileMap::mapId = c.map;
        // A bare item is enough here, as the answer depends on its picture id and on the static
        // zoom and map.
        BI item;
        item.imageId = c.imageId;
        EXPECT_EQ(item.isTintExcluded(), c.excluded) << c.zoom << " " << c.map << " " << c.imageId;
    }
    // At zoom 1 no variant is made and the base picture is drawn.
    DrawContext::zoomLevel = 1;
    TileMap::mapId = 10;
    writeItem(1, 5, 0x884422);
    addTemplate(5, 1);
    loadMap({0});
    EXPECT_EQ(BI::pictureCache.get("5blend1"), nullptr);
    RecordingSurface surface;
    DrawContext g;
    TileMap::backgroundItems.first()->paint(g);
    EXPECT_EQ(surface.callsOf(Kind::TextureRegion).size(), 1u);
}

TEST_F(BackgroundItemTest, TheTintTableBlendsEachTileSetAndLayer) {
    struct Case {
        int32_t tileSet, layer;
        float factor;  // 0: none
        int32_t color;
    };
    const Case cases[] = {
        {0, 1, 0, 0},
        {1, 1, 0.3f, 0x0C5414},
        {1, 3, 0, 0},
        {2, 1, 0.35f, 0x0B480B},
        {3, 1, 0.1f, 0x3CB2F7},
        {4, 1, 0.2f, 0xE8F0C8},
        {4, 3, 0.1f, 0xE8F0C8},
        {5, 3, 0.1f, 0x144C02},
        {6, 1, 0.35f, 0x31E8F7},
        {6, 3, 0.15f, 0x31E8F7},
        {7, 3, 0.15f, 0x066A1E},
        {8, 1, 0, 0},
        {8, 3, 0, 0},
        {9, 1, 0.3f, 0x6C4100},
        {10, 3, 0.15f, 0xB8D6DB},
        {11, 1, 0.2f, 0xE3F0C8},
        {11, 3, 0, 0},
        {12, 1, 0.3f, 0},
        {13, 3, 0.15f, 0},
        {13, 2, 0, 0},
        {-1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto tint = BackgroundTint::tintOf(c.tileSet, c.layer);
        SCOPED_TRACE("tile set " + std::to_string(c.tileSet) + " layer " + std::to_string(c.layer));
        // The factor marks a missing blend, not the colour: tile sets 12 and 13 blend toward
        // colour 0, which is a real target.
        if (c.factor == 0) {
            EXPECT_FALSE(tint.has_value());
            continue;
        }
        ASSERT_TRUE(tint.has_value());
        EXPECT_FLOAT_EQ(tint->factor, c.factor);
        EXPECT_EQ(tint->color, c.color);
    }
    // The tinted picture moves toward the colour; without a blend it is the picture itself.
    DrawContext::zoomLevel = 2;
    const auto grey = Picture::createImage(pngBytes(0x808080));
    TileMap::tileSetId = 12;
    // Tile set 12 blends toward colour 0 on layer 1, so a grey of 0x80 can only get darker.
    EXPECT_LT(colourOf(BackgroundTint::tintImage(grey, 1, 5)) & 0xFF, 0x80);
    TileMap::tileSetId = 8;
    // This compares pointers: without a blend the same picture comes back, not a copy.
    EXPECT_EQ(BackgroundTint::tintImage(grey, 1, 5), grey);
}

TEST_F(BackgroundItemTest, StoredPicturesCountOnlyWithTheirVersion) {
    DrawContext::zoomLevel = 2;
    const auto stored = pngBytes(0x00FF00);
    // A record's version is its byte length modulo 127. The result is 0 to 126, so even the wrong
    // version, one higher, still fits a signed byte.
    const auto version = static_cast<int8_t>(stored.size() % 127);
    struct Case {
        const char* name;
        std::optional<std::vector<int8_t>> versions;
        bool packaged;
        int32_t expected;  // colour, or -2 for the placeholder
    };
    // Green stands for the stored record and blue for the packaged file. A wrong version rejects
    // the record; without a table, or with an id past its end as 7 is in a table of 3, the record
    // is taken unchecked.
    const std::vector<Case> cases = {
        {"matching version", std::vector<int8_t>(10, version), true, 0x00FF00},
        {"other version", std::vector<int8_t>(10, static_cast<int8_t>(version + 1)), true, 0x0000FF},
        {"no version table", std::nullopt, true, 0x00FF00},
        {"id past the table", std::vector<int8_t>(3, static_cast<int8_t>(version + 1)), true, 0x00FF00},
        {"nothing usable", std::vector<int8_t>(10, static_cast<int8_t>(version + 1)), false, -2},
    };
    addTemplate(7, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bgtest::resetWorldState();
        DrawContext::zoomLevel = 2;
        // Layer 2 is never tinted, so the base picture is the only result to look at.
        addTemplate(7, 2);
        // The record's name starts with the zoom and ends with the picture id.
        RecordStore::saveBytes("2bgItem7", stored);
        // Files written by an earlier case would otherwise still be found in the last one, which
        // needs none.
        std::filesystem::remove_all(folders.res() / "x2");
        if (c.packaged) writeItem(2, 7, 0x0000FF);
        BI::imageVersions = c.versions;
        session.clear();
        loadMap({0});
        const auto picture = BI::pictureCache.get("7");
        ASSERT_NE(picture, nullptr);
        if (c.expected == -2) {
            // With no usable picture the cache holds a 1 x 1 placeholder and the server is asked
            // once.
            EXPECT_EQ(std::make_pair(picture->width, picture->height), std::make_pair(1, 1));
            const auto requests = session.withCommand(-32);
            ASSERT_EQ(requests.size(), 1u);
            // The id 7 is sent as two bytes, high byte first.
            EXPECT_EQ(requests[0].payload, (std::vector<int8_t>{0, 7}));
        } else {
            EXPECT_EQ(colourOf(picture), c.expected);
            // A picture found in a record or a file causes no request.
            EXPECT_TRUE(session.withCommand(-32).empty());
        }
    }
}

TEST_F(BackgroundItemTest, TheTintedRecordIsWrittenOnceAndReused) {
    DrawContext::zoomLevel = 2;
    writeItem(2, 5, 0x884422);
    addTemplate(5, 1);
    loadMap({0});
    ASSERT_TRUE(RecordStore::loadBytes("x2blend5layer1").has_value());
    // A second load takes the record as it stands instead of tinting again.
    RecordStore::saveBytes("x2blend5layer1", pngBytes(0x123456));
    // The empty map evicts the variant from memory, so the next load has to go back to the record.
    // The record's colour was swapped for one that tinting would not give here, which tells reuse
    // from a new blend.
    loadMap({});
    loadMap({0});
    EXPECT_EQ(colourOf(BI::pictureCache.get("5blend1")), 0x123456);
}

TEST_F(BackgroundItemTest, AFailedEncodingCachesTheTintedPictureAndStoresNothing) {
    DrawContext::zoomLevel = 2;
    // A picture that claims a size but has no pixels cannot be encoded.
    auto empty = std::make_shared<Picture>();
    empty->texture = std::make_shared<platform::Texture>(0, 0);
    empty->width = empty->height = 40;
    // Putting the picture in the cache beforehand lets the load find it under its id, with no file
    // or record behind it.
    BI::pictureCache.put("9", empty);
    addTemplate(9, 1);
    loadMap({0});
    // Only the write is skipped; the variant is still there for painting.
    EXPECT_NE(BI::pictureCache.get("9blend1"), nullptr);
    EXPECT_FALSE(RecordStore::loadBytes("x2blend9layer1").has_value());
}

TEST_F(BackgroundItemTest, ADeliveredPictureTintsEveryPlacedItemOfItsId) {
    DrawContext::zoomLevel = 2;
    // Three templates share picture 12 on different layers and the fourth uses picture 13. No
    // files are written, so the load leaves placeholders for both.
    addTemplate(12, 1), addTemplate(12, 3), addTemplate(12, 2), addTemplate(13, 1);
    loadMap({0, 1, 2, 3});
    EXPECT_EQ(BI::pictureCache.get("12blend1"), nullptr);  // the placeholder is never tinted
    const auto delivered = Picture::createImage(pngBytes(0x336699));
    // Delivery makes one variant for each tinted layer on which picture 12 is placed; layer 2 and
    // picture 13 get none.
    BackgroundTint::loadTintedImages(12, delivered);
    EXPECT_NE(BI::pictureCache.get("12blend1"), nullptr);
    EXPECT_NE(BI::pictureCache.get("12blend3"), nullptr);
    EXPECT_EQ(BI::pictureCache.get("12blend2"), nullptr);
    EXPECT_EQ(BI::pictureCache.get("13blend1"), nullptr);
}

// Adds painting to the fixture: it places a single item and returns the picture regions drawn for
// it.
class BackgroundItemPaintTest : public BackgroundItemTest {
  protected:
    std::shared_ptr<BI> place(int16_t imageId, int8_t layer, int32_t column, int32_t dx = 0) {
        // Clearing the templates first makes the new one id 0, which the placing below relies on.
        TileMap::backgroundItemTemplates.clear();
        addTemplate(imageId, layer, dx);
        TileMap::backgroundItems.clear();
        return BI::placeItem(0, column, 2, 0);
    }
    std::vector<RecordingSurface::Call> paint(const std::shared_ptr<BI>& item) {
        // Clearing the surface first limits the result to this one paint.
        surface.clear();
        item->paint(g);
        return surface.callsOf(Kind::TextureRegion);
    }
    RecordingSurface surface;
    DrawContext g;
};

TEST_F(BackgroundItemPaintTest, FarLayerItemsScrollAtHalfTheCameraSpeed) {
    writeItem(1, 30, 0x445566, 10);
    const auto item = place(30, 4, 9);  // x 216
    GameScreen::cmx = 0;
    ASSERT_EQ(paint(item).size(), 1u);
    // Column 9 lies at 9 * 24 = 216. Layer 4 is drawn 100 px further right, less half the camera's
    // x: 216 + 100 - 0 = 316 here, and 216 + 100 - 100 = 216 with the camera at 200.
    EXPECT_EQ(paint(item)[0].rect.x, 316.0f);
    GameScreen::cmx = 200;
    EXPECT_EQ(paint(item)[0].rect.x, 216.0f);
}

TEST_F(BackgroundItemPaintTest, Picture96IsHiddenAndPicture11CarriesItsWater) {
    writeItem(1, 96, 0x445566, 10), writeItem(1, 11, 0x445566, 48);
    bgtest::writePicture(folders.res(), "x1/tWater/wts", 24, 48, 0x0000FF);
    TileMap::surfacePicture = MainCanvas::loadImage("/tWater/wts.png");
    EXPECT_TRUE(paint(place(96, 2, 1)).empty());
    const auto water = place(11, 2, 1);
    std::vector<float> sourceRows;
    // The water strip changes its source row every 4 ticks and alternates between two: ticks 0 and
    // 3 share one, 4 and 7 the other, and 8 is back at the first.
    for (int32_t tick : {0, 3, 4, 7, 8}) {
        MainCanvas::gameTick = tick;
        const auto drawn = paint(water);
        // One call is the item and two are water strips, 24 px apart, which together span its 48
        // px.
        ASSERT_EQ(drawn.size(), 3u);
        sourceRows.push_back(drawn[1].uv.y);
        EXPECT_EQ(drawn[1].rect.y, static_cast<float>(48 + 24));
        EXPECT_EQ(drawn[2].rect.x, static_cast<float>(24 + 24));
        EXPECT_EQ(drawn[1].rect.h, 14.0f);  // the strip is 14 px high
    }
    EXPECT_EQ(sourceRows[0], sourceRows[1]);
    EXPECT_NE(sourceRows[1], sourceRows[2]);
    EXPECT_EQ(sourceRows[2], sourceRows[3]);
    EXPECT_EQ(sourceRows[0], sourceRows[4]);
    // On map 122 the same item is drawn without its water.
    TileMap::mapId = 122;
    EXPECT_EQ(paint(water).size(), 1u);
}

TEST_F(BackgroundItemPaintTest, DarkMapsMirrorLateItemsAcrossTheMap) {
    writeItem(1, 200, 0x445566, 10), writeItem(1, 159, 0x445566, 10);
    GameScreen::cmx = 200;
    TileMap::darkFlag = true;
    const auto drawn = paint(place(200, 2, 0));
    ASSERT_EQ(drawn.size(), 1u);       // the item itself lies left of the camera
    EXPECT_LT(drawn[0].rect.w, 0.0f);  // mirrored: drawn leftward from its right edge
    // The item at x 0 is mirrored to the map's right edge at 20 * 24 = 480. It covers 470 to 480,
    // inside the view from 200 to 520.
    EXPECT_EQ(drawn[0].rect.x, static_cast<float>(TileMap::pixelWidth()));
    // Picture 159 gets no mirror image even on a dark map, so nothing of it is in view.
    EXPECT_TRUE(paint(place(159, 2, 0)).empty());
    TileMap::darkFlag = false;
    EXPECT_TRUE(paint(place(200, 2, 0)).empty());
}

TEST_F(BackgroundItemPaintTest, NothingIsPaintedWhileAMapLoads) {
    writeItem(1, 30, 0x445566, 10);
    // The item lies in view at x 24, so the loading flag alone accounts for the empty result.
    const auto item = place(30, 2, 1);
    Char::isLoadingMap = true;
    EXPECT_TRUE(paint(item).empty());
}

TEST(BackgroundReset, ReturnToTheLoginScreenEmptiesItemsAndLayers) {
    testsupport::TempAppFolders folders;
    testsupport::SeededRandom random;
    const auto canvas = apptest::makeBareCanvas();
    // One item and one layer go in first, so the empty lists afterwards show that the reset
    // removed them.
    TileMap::backgroundItems.add(std::make_shared<BackgroundItem>());
    BackgroundLayers::addLayer(3);
    canvas->doResetToLoginScr(nullptr);
    EXPECT_EQ(TileMap::backgroundItems.size(), 0);
    EXPECT_EQ(BackgroundLayers::layers.size(), 0);
    // This test uses no fixture, so it has to put the static state back itself.
    bgtest::resetWorldState();
    testsupport::HeadlessHost::resetClientState();
}
}  // namespace
