#include <gtest/gtest.h>

#include "actors/Char.h"
#include "actors/EffectManager.h"
#include "actors/Item.h"
#include "app/MainCanvas.h"
#include "app/TouchPadScreen.h"
#include "assistant/InfoBar.h"
#include "foundation/GameMath.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"

namespace {

class PrizeGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameMath::initTables();
        TextTable::setLanguage(1);
        MainCanvas::w = 480;
        MainCanvas::h = 320;
        MainCanvas::hw = 240;
        MainCanvas::hh = 160;
        MainCanvas::timeNow = 100000;
        Char::clearOwnCharacter();
        Char::getOwnCharacter()->cy = 300;
        GameScreen::infoBar = std::make_shared<InfoBar>();
        GameScreen::cmy = 0;
    }
    void TearDown() override {
        Char::clearOwnCharacter();
        GameScreen::infoBar.reset();
        MainCanvas::currentScreen.reset();
        MainCanvas::timeNow = 0;
    }
    static void openWith(size_t count) {
        std::vector<int16_t> icons;
        for (size_t i = 0; i < count; ++i) icons.push_back(static_cast<int16_t>(100 + i));
        TouchPadScreen::open(icons, 1, 50, 933);
    }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) TouchPadScreen::getInstance()->update();
    }
    // Past circling, picks icons i and lets them land.
    static void landIcons(std::initializer_list<int32_t> picks) {
        MainCanvas::timeNow = TouchPadScreen::startTime;
        for (int32_t i : picks) TouchPadScreen::pickItem(i);
        tick(200);
    }
    testsupport::CapturingSession session;
};

}  // namespace

TEST_F(PrizeGameTest, OpeningLaysTheIconsOnTheCircle) {
    openWith(7);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(TouchPadScreen::items[i].pathIndex, static_cast<int32_t>(25 * i));
    EXPECT_EQ(TouchPadScreen::radius, 50);
    EXPECT_EQ(TouchPadScreen::centreY, 83);
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_CIRCLING);
    EXPECT_EQ(MainCanvas::currentScreen, TouchPadScreen::getInstance());
    EXPECT_TRUE(GameScreen::isOverlay);
    tick();
    EXPECT_EQ(TouchPadScreen::items[1].pathIndex, 27);  // 4 degrees a tick
    EXPECT_EQ(TouchPadScreen::items[0].x, TouchPadScreen::pointX[2]);

    MainCanvas::hh = 100;
    openWith(1);
    EXPECT_EQ(TouchPadScreen::radius, 43);
    EXPECT_EQ(TouchPadScreen::centreY, 63);
}

TEST_F(PrizeGameTest, MoreThanSevenIconsStayInsideTheOrbitTables) {
    openWith(12);
    for (const CharMark& mark : TouchPadScreen::items) {
        EXPECT_GE(mark.pathIndex, 0);
        EXPECT_LT(mark.pathIndex, TouchPadScreen::kOrbitPoints);
    }
    for (int i = 0; i < 300; ++i) {
        tick();
        for (const CharMark& mark : TouchPadScreen::items)
            ASSERT_LT(mark.pathIndex, TouchPadScreen::kOrbitPoints);
    }
    TouchPadScreen::tickets = 5;
    TouchPadScreen::pickItem(11);
    TouchPadScreen::pickItem(12);  // past the list: nothing
    EXPECT_EQ(TouchPadScreen::lastPick, 11);
}

TEST_F(PrizeGameTest, TicketsPayFirstThenMoneyMustCoverThePrice) {
    openWith(7);
    TouchPadScreen::tickets = 3;
    Char::getOwnCharacter()->gems = 40;
    Char::getOwnCharacter()->rubies = 20;  // 60: one paid pick of 50
    landIcons({0, 1, 2});
    EXPECT_EQ(TouchPadScreen::landedIcons(), 3);
    EXPECT_EQ(TouchPadScreen::paidCount(), 0);
    TouchPadScreen::pickItem(3);
    tick(200);
    EXPECT_EQ(TouchPadScreen::paidCount(), 1);
    EXPECT_EQ(TouchPadScreen::totalPrice, 50);
    TouchPadScreen::pickItem(4);  // 60 < 50 + 50
    EXPECT_EQ(TouchPadScreen::items[4].targetY, -999);
    ASSERT_FALSE(GameScreen::infoBar->lines.empty());
    EXPECT_EQ(GameScreen::infoBar->lines.back(), "Not enough gem");
}

TEST_F(PrizeGameTest, LeftButtonSelectsFirstAndDrawsOnlyWithALandedIcon) {
    openWith(7);
    MainCanvas::timeNow = TouchPadScreen::startTime;
    tick();
    TouchPadScreen::pressButton(0);
    TouchPadScreen::pressButton(0);
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_PICKING);  // nothing landed yet
    TouchPadScreen::tickets = 1;
    landIcons({2});
    TouchPadScreen::pressButton(0);
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_BEAM);
}

TEST_F(PrizeGameTest, RunsThroughItsStatesWithAShortResultList) {
    openWith(9);
    TouchPadScreen::tickets = 3;
    landIcons({0, 4, 8});
    TouchPadScreen::pressButton(0);
    TouchPadScreen::pressButton(0);
    ASSERT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_BEAM);
    tick(30);
    EXPECT_TRUE(TouchPadScreen::isBeamOn);
    EXPECT_TRUE(session.withCommand(-127).empty());  // not before the send time
    MainCanvas::timeNow = TouchPadScreen::sendTime + 1;
    tick(5);
    ASSERT_EQ(session.withCommand(-127).size(), 1u);
    EXPECT_EQ(session.withCommand(-127)[0].payload, (std::vector<int8_t>{2, 3}));

    TouchPadScreen::setResults({500, 501});  // fewer prizes than landed icons
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_RESULT);
    tick(6);
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_RESULT);  // the flash runs to frame 11 first
    tick();
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_REVEAL);
    EXPECT_FALSE(TouchPadScreen::isBeamOn);
    EXPECT_EQ(TouchPadScreen::items[0].iconId, 500);
    EXPECT_EQ(TouchPadScreen::items[4].iconId, 501);
    EXPECT_FALSE(TouchPadScreen::items[8].revealed);
    EXPECT_EQ(TouchPadScreen::items[8].iconId, 108);
    tick();
    EXPECT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_SHOWN);
    tick(100);
    EXPECT_EQ(TouchPadScreen::resultY, 160 / 3);

    TouchPadScreen::pressButton(0);  // left stays selected: a new game
    auto sent = session.withCommand(-127);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].payload, (std::vector<int8_t>{1}));
    TouchPadScreen::pressButton(1);
    TouchPadScreen::pressButton(1);
    EXPECT_FALSE(GameScreen::isOverlay);
    EXPECT_EQ(MainCanvas::currentScreen, GameScreen::getInstance());
}

TEST_F(PrizeGameTest, ResultBeforeTheBeamJumpsToTheReveal) {
    openWith(3);
    TouchPadScreen::tickets = 1;
    landIcons({1});
    TouchPadScreen::setResults({777});
    tick(7);
    EXPECT_GE(TouchPadScreen::state, TouchPadScreen::STATE_REVEAL);
    EXPECT_EQ(TouchPadScreen::items[1].iconId, 777);
}

TEST_F(PrizeGameTest, NumberKeysPickTheirIcon) {
    openWith(2);
    MainCanvas::timeNow = TouchPadScreen::startTime;
    TouchPadScreen::tickets = 5;
    MainCanvas::isKeyPressed[2] = true;
    MainCanvas::isKeyPressed[5] = true;  // beyond the icons
    TouchPadScreen::getInstance()->updateKey();
    EXPECT_EQ(TouchPadScreen::lastPick, 1);
    EXPECT_NE(TouchPadScreen::items[1].targetY, -999);
    EXPECT_FALSE(MainCanvas::isKeyPressed[2]);
}

TEST_F(PrizeGameTest, TicketsAreCountedFromTheFirstMatchingBagItem) {
    auto me = Char::getOwnCharacter();
    auto item = [](int16_t templateId, int32_t quantity) {
        auto i = std::make_shared<Item>();
        i->template_ = std::make_shared<ItemTemplate>();
        i->template_->templateID = templateId;
        i->quantity = quantity;
        return i;
    };
    me->bagItems = {item(12, 9), nullptr, item(933, 4), item(933, 7)};
    openWith(7);
    EXPECT_EQ(TouchPadScreen::tickets, 4);
    me->bagItems.clear();  // used up elsewhere: the count stays
    tick();
    EXPECT_EQ(TouchPadScreen::tickets, 4);
}

TEST_F(PrizeGameTest, TapsPickIconsAndPressButtonsOnlyWhilePicking) {
    openWith(7);
    Char::getOwnCharacter()->gems = 1000;
    GameScreen::cmx = 100;
    GameScreen::cmy = 0;
    const auto tapAt = [](int32_t x, int32_t y) {
        MainCanvas::px = x;
        MainCanvas::py = y;
        MainCanvas::isPointerClick = true;
        MainCanvas::isPointerJustRelease = true;
        TouchPadScreen::getInstance()->updateKey();
        MainCanvas::isPointerClick = false;
    };
    tick();  // one circling step places the icons
    const CharMark& icon = TouchPadScreen::items[2];
    tapAt(icon.x - 100 - 5, icon.y + 5);  // still circling: ignored
    EXPECT_EQ(TouchPadScreen::items[2].targetY, -999);

    MainCanvas::timeNow = TouchPadScreen::startTime;
    tick();
    ASSERT_EQ(TouchPadScreen::state, TouchPadScreen::STATE_PICKING);
    tapAt(icon.x - 100 - 5, icon.y + 5);
    EXPECT_NE(TouchPadScreen::items[2].targetY, -999);
    EXPECT_EQ(TouchPadScreen::lastPick, 2);

    tapAt(TouchPadScreen::buttonX[1] + 10, TouchPadScreen::buttonY + 10);
    EXPECT_EQ(TouchPadScreen::selectedButton, 1);
}

TEST_F(PrizeGameTest, EachLandingPlaysTheLandingEffectOnce) {
    EffectManager::effects.clear();
    openWith(7);
    TouchPadScreen::tickets = 5;
    landIcons({2, 5});
    tick(50);
    ASSERT_EQ(EffectManager::effects.size(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const auto effect = EffectManager::effects.at(i);
        const CharMark& mark = TouchPadScreen::items[i == 0 ? 2 : 5];
        EXPECT_EQ(effect->id, 19);
        EXPECT_EQ(effect->layer, 2);
        EXPECT_EQ(effect->loop, 1);
        EXPECT_EQ(effect->x, mark.x - 5);
        EXPECT_EQ(effect->y, mark.targetY + 25);
    }
    EffectManager::effects.clear();
}
