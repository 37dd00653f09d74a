/*
 * Checks the movement of CaptchaBox, which advances by one step with each paint call, so the tests
 * repeat paints to let it travel. Its position is in screen coordinates, the map position less the
 * camera offset in cmx and cmy. The hold and finished flags are set from outside and cleared by
 * paint. Box, camera and captchaMob are static, so the fixture resets them before and after.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "login/CaptchaBox.h"
#include "play/GameScreen.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"

namespace {

class CaptchaBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        CaptchaBox::reset();
        GameScreen::cmx = GameScreen::cmy = 0;
        GameScreen::captchaMob = std::make_shared<Mob>();
        // The expected positions rely on this direction, since the target lies behind the
        // character.
        Char::getOwnCharacter()->dir = 1;
    }
    void TearDown() override {
        CaptchaBox::reset();
        GameScreen::captchaMob.reset();
        GameScreen::cmx = GameScreen::cmy = 0;
        testsupport::HeadlessHost::resetClientState();
    }
    void paintTimes(int32_t n, int32_t charX, int32_t charY) {
        for (int32_t k = 0; k < n; ++k) CaptchaBox::paint(g, charX, charY);
    }

    actortest::ActorState actors;
    testsupport::TempAppFolders folders;
    testsupport::RecordingSurface surface;
    DrawContext g;
};

}  // namespace

TEST_F(CaptchaBoxTest, FollowsAQuarterOfTheWayAndStopsOnItsTarget) {
    // My character faces right at (200, 240): the target is 20 px behind and 40 px above it.
    paintTimes(1, 200, 240);
    // From 0 towards 180 and 200, one quarter is 180 / 4 = 45 and 200 / 4 = 50.
    EXPECT_EQ(CaptchaBox::x, 45);
    EXPECT_EQ(CaptchaBox::y, 50);
    paintTimes(200, 200, 240);
    // Whole-number quarters become 0 once the gap is below 4, so reaching the target exactly needs
    // more than that step.
    EXPECT_EQ(CaptchaBox::x, 180);
    EXPECT_EQ(CaptchaBox::y, 200);
    paintTimes(5, 200, 240);
    EXPECT_EQ(CaptchaBox::x, 180);
    EXPECT_EQ(CaptchaBox::y, 200);
}

TEST_F(CaptchaBoxTest, HoldBringsItToTheCharactersHeightForFivePaints) {
    paintTimes(200, 200, 240);
    CaptchaBox::hold = true;
    std::vector<int32_t> heights;
    for (int32_t k = 0; k < 7; ++k) {
        CaptchaBox::paint(g, 200, 240);
        heights.push_back(CaptchaBox::targetY);
    }
    // Character height 240 for five paints, then 240 - 40 = 200 again once paint has cleared hold.
    EXPECT_EQ(heights, (std::vector<int32_t>{240, 240, 240, 240, 240, 200, 200}));
    EXPECT_FALSE(CaptchaBox::hold);
}

TEST_F(CaptchaBoxTest, FinishingPlaysTheBurstEndsTheCheckAndRestartsFromTheMapOrigin) {
    GameScreen::cmx = 100;
    GameScreen::cmy = 50;
    paintTimes(200, 300, 290);
    // Both coordinates are checked as one number, x * 1000 + y. On screen x is 300 - 20 - 100 =
    // 180 and y is 290 - 40 - 50 = 200.
    ASSERT_EQ(CaptchaBox::x * 1000 + CaptchaBox::y, 180'200);
    EffectManager::effects.clear();
    CaptchaBox::finished = true;
    CaptchaBox::paint(g, 300, 290);
    ASSERT_EQ(EffectManager::effects.size(), 1u);
    const auto& burst = EffectManager::effects.first();
    EXPECT_EQ(burst->id, 18);
    // The burst is placed on the map, so the camera is added back: 180 + 100 = 280 and 200 + 50 =
    // 250.
    EXPECT_EQ(burst->x * 1000 + burst->y, 280'250);
    EXPECT_FALSE(GameScreen::captchaMob);
    EXPECT_FALSE(CaptchaBox::finished);
    // The map origin on screen is minus the camera, (-100, -50), so the number is -100 * 1000 -
    // 50.
    EXPECT_EQ(CaptchaBox::x * 1000 + CaptchaBox::y, -100'050);
}
