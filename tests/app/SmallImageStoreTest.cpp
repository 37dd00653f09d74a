#include <gtest/gtest.h>

#include "app/MainCanvas.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/RecordStoreFixture.h"
#include "platform/Texture.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"

namespace {

std::vector<int8_t> pngBytes() {
    platform::Texture texture(2, 2);
    auto encoded = texture.encodePng();
    return encoded ? std::vector<int8_t>(encoded->begin(), encoded->end()) : std::vector<int8_t>{};
}

class SmallImageStoreTest : public RecordStoreFixture {
  protected:
    void SetUp() override {
        RecordStoreFixture::SetUp();
        SmallImageStore::createPlaceholder();
        SmallImageStore::imageCount = 300;
        SmallImageStore::images.assign(300, nullptr);
        SmallImageStore::atlas.reset();
        SmallImageStore::bigImages.reset();
        SmallImageStore::sizeCheck.reset();
        MainCanvas::currentScreen.reset();
    }
    void TearDown() override {
        SmallImageStore::images.clear();
        MainCanvas::isLowGraphic = false;
        MainCanvas::gameTick = 0;
        RecordStoreFixture::TearDown();
    }
    int32_t iconRequests(int32_t id) {
        int32_t count = 0;
        for (const auto& m : session.withCommand(-67)) {
            if (m.payload == std::vector<int8_t>{0, 0, static_cast<int8_t>(id >> 8), static_cast<int8_t>(id)})
                ++count;
        }
        return count;
    }

    testsupport::CapturingSession session;
    DrawContext g;
};

}  // namespace

TEST_F(SmallImageStoreTest, MissingIconIsRequestedOnceAndReplacedByTheAnswer) {
    SmallImageStore::drawSmallImage(g, 57, 0, 0, 0, 0);
    SmallImageStore::drawSmallImage(g, 57, 0, 0, 0, 0);
    SmallImageStore::drawSmallImageFrame(g, 57, 1, 0, 0, 32, 32, 0, 0);
    EXPECT_EQ(iconRequests(57), 1);
    ASSERT_NE(SmallImageStore::imageAt(57), nullptr);
    EXPECT_EQ(SmallImageStore::imageAt(57)->image, SmallImageStore::placeholder);

    auto answer = Picture::createRGBImage({1, 2, 3, 4}, 2, 2, false);
    SmallImageStore::setImage(57, answer);
    EXPECT_EQ(SmallImageStore::imageAt(57)->image, answer);

    SmallImageStore::setImage(58, answer);  // a holder that went missing is made again
    ASSERT_NE(SmallImageStore::imageAt(58), nullptr);
    EXPECT_EQ(SmallImageStore::imageAt(58)->id, 58);
}

TEST_F(SmallImageStoreTest, IdsOutsideTheStoreAreNeitherHeldNorRequested) {
    for (int32_t id : {-1, 300, 40000}) {
        SmallImageStore::drawSmallImage(g, id, 0, 0, 0, 0);
        SmallImageStore::setImage(id, SmallImageStore::placeholder);
        EXPECT_EQ(SmallImageStore::imageAt(id), nullptr);
    }
    EXPECT_TRUE(session.withCommand(-67).empty());
}

TEST_F(SmallImageStoreTest, StoredIconIsUsedOnlyWhenItsLengthMatchesTheSizeCheck) {
    const std::vector<int8_t> png = pngBytes();
    ASSERT_FALSE(png.empty());
    RecordStore::saveBytes(SmallImageStore::recordKey(12), png);
    RecordStore::saveBytes(SmallImageStore::recordKey(13), png);
    std::vector<int8_t> check(300, 0);
    check[12] = static_cast<int8_t>(png.size() % 127);
    check[13] = static_cast<int8_t>((png.size() + 1) % 127);
    SmallImageStore::sizeCheck = check;

    SmallImageStore::requestImage(12);
    SmallImageStore::requestImage(13);
    EXPECT_EQ(iconRequests(12), 0);
    ASSERT_NE(SmallImageStore::imageAt(12), nullptr);
    EXPECT_NE(SmallImageStore::imageAt(12)->image, SmallImageStore::placeholder);
    EXPECT_EQ(iconRequests(13), 1);
}

TEST_F(SmallImageStoreTest, AtlasEntriesOfSide256AreNotUsed) {
    SmallImageStore::bigImages = std::array<std::shared_ptr<Picture>, 5>{};
    SmallImageStore::atlas = std::vector<SmallImageStore::AtlasEntry>{{0, 0, 0, 20, 20}, {0, 0, 0, 256, 20}};
    SmallImageStore::drawSmallImage(g, 0, 0, 0, 0, 0);
    SmallImageStore::drawSmallImage(g, 1, 0, 0, 0, 0);
    EXPECT_EQ(iconRequests(0), 0);
    EXPECT_EQ(iconRequests(1), 1);
}

TEST_F(SmallImageStoreTest, WithoutAtlasNothingIsDrawnOnTheGameScreenOnly) {
    SmallImageStore::bigImages = std::array<std::shared_ptr<Picture>, 5>{};
    MainCanvas::currentScreen = GameScreen::getInstance();
    SmallImageStore::drawSmallImage(g, 7, 0, 0, 0, 0);
    EXPECT_EQ(iconRequests(7), 0);
    MainCanvas::currentScreen = std::make_shared<ScreenBase>();
    SmallImageStore::drawSmallImage(g, 7, 0, 0, 0, 0);
    EXPECT_EQ(iconRequests(7), 1);
}

TEST_F(SmallImageStoreTest, LowGraphicsEmptiesAFullStoreOnTheThousandthTick) {
    for (int32_t id = 0; id < 201; ++id)
        SmallImageStore::images[id] = std::make_shared<SmallImage>(nullptr, id);
    MainCanvas::isLowGraphic = true;
    MainCanvas::gameTick = 999;
    SmallImageStore::update();
    EXPECT_NE(SmallImageStore::imageAt(200), nullptr);
    MainCanvas::gameTick = 1000;
    SmallImageStore::update();
    EXPECT_EQ(SmallImageStore::images.size(), 300u);
    EXPECT_EQ(SmallImageStore::imageAt(0), nullptr);
    EXPECT_EQ(SmallImageStore::imageAt(200), nullptr);
}

TEST_F(SmallImageStoreTest, ShortAtlasRecordKeepsTheEntriesRead) {
    // Three entries announced, one and a half written.
    RecordStore::saveBytes("VL_image", {0, 3, 2, 0, 5, 0, 6, 0, 7, 0, 8, 1, 0});
    SmallImageStore::readAtlas();
    ASSERT_TRUE(SmallImageStore::atlas.has_value());
    ASSERT_EQ(SmallImageStore::atlas->size(), 3u);
    EXPECT_EQ((*SmallImageStore::atlas)[0], (SmallImageStore::AtlasEntry{2, 5, 6, 7, 8}));
    EXPECT_EQ((*SmallImageStore::atlas)[2], (SmallImageStore::AtlasEntry{0, 0, 0, 0, 0}));
}

TEST_F(SmallImageStoreTest, BigPicturesComeFromTheirZoomRecordsWhenNotPackaged) {
    const std::vector<int8_t> png = pngBytes();
    ASSERT_FALSE(png.empty());
    const std::string zoom = std::to_string(DrawContext::zoomLevel);
    RecordStore::saveBytes("x" + zoom + "Big0", png);
    RecordStore::saveBytes("x" + zoom + "Big3", png);
    SmallImageStore::loadBigImages();
    ASSERT_TRUE(SmallImageStore::bigImages.has_value());
    const auto& big = *SmallImageStore::bigImages;
    EXPECT_NE(big[0], nullptr);
    EXPECT_EQ(big[1], nullptr);
    EXPECT_NE(big[3], nullptr);
    EXPECT_EQ(big[4], nullptr);
    EXPECT_EQ(RecordStore::loadBytes("/img/Big0.png"), std::nullopt);
}
