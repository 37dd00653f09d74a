/*
 * Paints complete play screen frames onto a surface that records every draw call, then checks what
 * was drawn, how often and in which order. Each body part image gets a texture of its own, and the
 * ids map leads from a recorded texture back to its image number. Tests prepare characters through
 * dress and other, call paintFrame and query the recorded calls. Some tests also check state that
 * painting itself changes, such as skill frames, the fusion count and the captcha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorState.h"
#include "actors/Effect.h"
#include "actors/EffectManager.h"
#include "actors/PartTemplate.h"
#include "actors/SkillPaint.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "login/CaptchaBox.h"
#include "platform/Texture.h"
#include "play/PlayScreenFixture.h"
#include "support/RecordingSurface.h"

// Whole frames of the play screen with real characters in them: what the screen's passes and the
// characters' own paints draw together.

namespace {
using testsupport::RecordingSurface;

// These index partTemplates, so they must stay below the 20 slots that SetUp assigns.
constexpr int32_t kHead = 10, kBody = 11, kLeg = 12;
// Pose 0 draws frame 0 of the head and frame 1 of the leg and the body.
constexpr int32_t kHeadImage = 1000, kBodyImage = 1101, kLegImage = 1201;

class PlayFramePaintTest : public playtest::PlayScreenFixture {
  protected:
    void SetUp() override {
        PlayScreenFixture::SetUp();
        screen = showPlayScreen();
        // Replaces the camera placed by showPlayScreen, so characters at x 100 and 300 and y 200
        // are within the 480 x 320 view.
        GameScreen::cmx = GameScreen::cmy = 0;
        GameScreen::screenWidth = 480, GameScreen::screenHeight = 320;
        // Both lists need their size before addPart runs, because it writes to partTemplates by
        // index without growing it.
        SmallImageStore::images.assign(2000, nullptr);
        GameScreen::partTemplates.assign(20, nullptr);
        addPart(kHead, 0, 1000);
        addPart(kBody, 1, 1100);
        addPart(kLeg, 2, 1200);
        me = dress(Char::getOwnCharacter(), 1, 100);
    }
    // What is cleared here is static and would otherwise carry over into the next test; the base
    // class resets the client last.
    void TearDown() override {
        SmallImageStore::images.clear();
        Char::mountPicturesLoaded = false;
        Char::mountPictures = {};
        TileMap::shadowPicture.reset();
        CaptchaBox::reset();
        GameScreen::captchaMob.reset();
        PlayScreenFixture::TearDown();
    }

    // Numbers the images from base upwards, one per frame, so frame 1 of the body is 1100 + 1 =
    // 1101. The bases are 100 apart, which keeps the parts' numbers distinct while a part has no
    // more than 100 images.
    void addPart(int32_t id, int32_t type, int32_t base) {
        auto part = std::make_shared<PartTemplate>(type);
        for (size_t k = 0; k < part->images->size(); ++k) {
            auto& image = (*part->images)[k];
            image.imageId = static_cast<int16_t>(base + static_cast<int32_t>(k));
            auto picture = Picture::createImage(8, 8);
            SmallImageStore::setImage(image.imageId, picture);
            // The key is a bare pointer that does not keep the texture alive; it identifies the
            // image only while the picture exists.
            ids[picture->texture.get()] = image.imageId;
        }
        GameScreen::partTemplates[static_cast<size_t>(id)] = part;
    }
    // Gives every character the same three parts in pose 0, so a part's draw count is the number
    // of characters painted with it.
    static CharPtr dress(CharPtr c, int32_t id, int32_t x) {
        c->id = id;
        c->head = kHead, c->body = kBody, c->leg = kLeg, c->bag = -1;
        c->cx = x, c->cy = 200;
        c->state = 1, c->frame = 0;
        c->hp = c->maxHp = 100;
        return c;
    }
    // The id is fixed at 7, apart from my character's 1, so a second call in one test would add
    // another character with the same id.
    CharPtr other(int32_t x, const std::string& name) {
        auto c = dress(std::make_shared<Char>(), 7, x);
        c->name = name;
        GameScreen::chars.add(c);
        return c;
    }

    // Clears the record first, so counts and indexes refer to this one frame.
    void paintFrame() {
        surface.clear();
        screen->paint(g);
    }
    // Calls whose texture is not in ids, such as those of the shadow picture, are passed over.
    int32_t drawsOfImage(int32_t id) const {
        return static_cast<int32_t>(std::count_if(surface.calls.begin(), surface.calls.end(), [&](const auto& c) {
            const auto it = ids.find(c.texture);
            return it != ids.end() && it->second == id;
        }));
    }
    // Where in the frame this picture was drawn, in call order.
    std::vector<size_t> drawIndexes(const PicturePtr& picture) const {
        std::vector<size_t> at;
        for (size_t i = 0; i < surface.calls.size(); ++i)
            if (surface.calls[i].texture == picture->texture.get()) at.push_back(i);
        return at;
    }
    std::vector<size_t> imageIndexes(int32_t id) const {
        std::vector<size_t> at;
        for (size_t i = 0; i < surface.calls.size(); ++i) {
            const auto it = ids.find(surface.calls[i].texture);
            if (it != ids.end() && it->second == id) at.push_back(i);
        }
        return at;
    }
    // Counts text calls with exactly this string; a longer text that contains it does not match.
    int32_t texts(const std::string& text) const {
        const auto all = surface.callsOf(RecordingSurface::Kind::Text);
        return static_cast<int32_t>(std::count_if(all.begin(), all.end(), [&](const auto& c) { return c.text == text; }));
    }
    // Looks for a fill with all three colour parts at full strength and the size of the whole
    // canvas; its position and alpha are not compared.
    bool isWhiteFrame() const {
        return std::any_of(surface.calls.begin(), surface.calls.end(), [](const RecordingSurface::Call& c) {
            return c.kind == RecordingSurface::Kind::Fill && c.color.r == 1 && c.color.g == 1 && c.color.b == 1 &&
                   c.rect.w == 480 && c.rect.h == 320;
        });
    }

    actortest::ActorState actors;
    RecordingSurface surface;
    DrawContext g;
    std::shared_ptr<GameScreen> screen;
    std::map<const platform::Texture*, int32_t> ids;
    CharPtr me;
};

TEST_F(PlayFramePaintTest, EachCharacterIsDrawnOnceWithItsShadowAndOnlyTheOtherOneNamed) {
    TileMap::shadowPicture = Picture::createImage(20, 6);
    other(300, "Mirelon");
    paintFrame();
    // Two draws are one for my character and one for the other.
    for (const int32_t part : {kHeadImage, kBodyImage, kLegImage}) EXPECT_EQ(drawsOfImage(part), 2) << part;
    EXPECT_EQ(drawIndexes(TileMap::shadowPicture).size(), 2u);
    EXPECT_EQ(texts("Mirelon"), 1);
}

TEST_F(PlayFramePaintTest, ARunningSkillAnimationDrawsTheBodyOnceWithTheMountsFrontOverIt) {
    Char::mountPicturesLoaded = true;
    Char::mountPictures[0] = Picture::createImage(50, 80);  // kind 0, front
    const CharPtr rider = other(300, "Mirelon");
    rider->mountShown = true;
    rider->mountX = 300, rider->mountY = 200;
    auto animation = std::make_shared<SkillPaint>();
    // With three frames the animation is still running after the single frame painted here.
    animation->frames.resize(3);
    rider->skillPaint = rider->skillPaintData = animation;
    rider->skillFrame = 0;
    paintFrame();
    const auto body = imageIndexes(kBodyImage);
    const auto mount = drawIndexes(Char::mountPictures[0]);
    // Mine and the animated one.
    ASSERT_EQ(body.size(), 2u);
    ASSERT_EQ(mount.size(), 2u);
    // Indexes follow call order, so a lower one lies underneath: the mount picture is drawn once
    // before the rider's body and once after it.
    EXPECT_LT(mount[0], body[1]);
    EXPECT_GT(mount[1], body[1]);
    EXPECT_EQ(texts("Mirelon"), 1);
    // No update is called in this test, so it is the painting that advances the skill frame.
    EXPECT_EQ(rider->skillFrame, 1);
}

TEST_F(PlayFramePaintTest, AFusionHoldHidesMyCharacterFlashesAndEndsOnceItsCountPassesNinetyNine) {
    me->setFlagMode(6);
    ASSERT_TRUE(Char::movementLocked);
    int32_t frames = 0;
    // The limit of 200 stops the loop if the hold never ends.
    while (me->fusionHold && frames < 200) {
        // The tick follows the loop count, so the white flash is expected on frames 3, 6, 9 and so
        // on.
        MainCanvas::gameTick = ++frames;
        me->update();
        paintFrame();
        EXPECT_EQ(isWhiteFrame(), frames % 3 == 0) << frames;
        // The hold can end within this very pass, and then the character need not be hidden any
        // more.
        if (me->fusionHold) {
            EXPECT_EQ(drawsOfImage(kBodyImage), 0) << frames;
        }
    }
    // One count from the update and one from the frame: the hundredth ends it.
    EXPECT_EQ(frames, 50);
    EXPECT_FALSE(Char::movementLocked);
    EXPECT_EQ(me->fusionHoldFrames, 0);
    EXPECT_TRUE(me->isFused);
    // Restores the parts and pose 0, so that the body image looked for is again the one to be
    // drawn.
    dress(me, 1, 100);
    paintFrame();
    EXPECT_EQ(drawsOfImage(kBodyImage), 1);
}

TEST_F(PlayFramePaintTest, AFinishedCaptchaEndsItsDisplayInTheFrameThatPaintsIt) {
    // A camera away from zero makes the captcha's final position differ from plain zero.
    GameScreen::cmx = 40, GameScreen::cmy = 20;
    GameScreen::captchaLetters = "AB";
    GameScreen::captchaMob = std::make_shared<Mob>();
    paintFrame();
    ASSERT_TRUE(GameScreen::captchaMob);
    EXPECT_NE(CaptchaBox::y, 0);  // on its way to my character
    CaptchaBox::finished = true;
    // Emptied so that the one effect counted below must come from the next frame.
    EffectManager::effects.clear();
    paintFrame();
    EXPECT_FALSE(GameScreen::captchaMob);
    ASSERT_EQ(EffectManager::effects.size(), 1u);
    EXPECT_EQ(EffectManager::effects.first()->id, 18);
    // Checks both coordinates in one number: x -40 and y -20 give -40 * 1000 - 20 = -40020, the
    // camera offset negated.
    EXPECT_EQ(CaptchaBox::x * 1000 + CaptchaBox::y, -40'020);
    // The companion is no longer painted.
    const int32_t ticks = CaptchaBox::frameTicks;
    paintFrame();
    EXPECT_EQ(CaptchaBox::frameTicks, ticks);
}

}  // namespace
