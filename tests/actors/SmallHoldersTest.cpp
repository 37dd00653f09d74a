/*
 * Checks small helpers around the actors: the image store's clean-up, integer maths, text entry,
 * record constructors, text wrapping and clan image requests. Most tests set static state, call
 * one helper and read the result back. The fixture then empties the image store and restores the
 * panel width, which later tests would otherwise inherit.
 */
#include <gtest/gtest.h>

#include "actors/CharacterNote.h"
#include "actors/MathUtil.h"
#include "actors/PartTemplate.h"
#include "actors/Task.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "panel/TabPanel.h"
#include "play/GameDataState.h"
#include "support/CapturingSession.h"
#include "support/FakeTouchKeyboard.h"
#include "support/RecordingSurface.h"

namespace {

class SmallHoldersTest : public ::testing::Test {
  protected:
    gamedatatest::GameDataState state;
    void TearDown() override {
        SmallImageStore::images.clear();
        TabPanel::panelWidth = 176;
    }
};

}  // namespace

// Both images are stored together, but only one is painted on each tick. Painting keeps its entry
// in the store, while the idle one is dropped at tick 2000.
TEST_F(SmallHoldersTest, SmallImageStaysWhilePaintedOnTheStoreChecks) {
    testsupport::RecordingSurface surface;
    DrawContext g;
    SmallImageStore::images.assign(3, nullptr);
    SmallImageStore::setImage(1, Picture::createImage(4, 4));
    SmallImageStore::setImage(2, Picture::createImage(4, 4));
    const auto painted = SmallImageStore::imageAt(1);
    const auto idle = SmallImageStore::imageAt(2);
    ASSERT_TRUE(painted && idle);
    int32_t idleDroppedAt = -1;
    for (int32_t tick = 1; tick <= 5000; ++tick) {
        MainCanvas::gameTick = tick;
        SmallImageStore::update();
        // The store's check runs before the paint, so at each check the image was last painted one
        // tick earlier.
        painted->paintWhole(g, 0, 10, 10, 0);
        if (idleDroppedAt < 0 && !SmallImageStore::imageAt(2)) idleDroppedAt = tick;
    }
    // Comparing with the object fetched at the start shows that the entry stayed, not that a new
    // one took its place.
    EXPECT_EQ(SmallImageStore::imageAt(1), painted);
    EXPECT_EQ(idleDroppedAt, 2000);
}

// A negative exponent gives 1, the same as exponent 0. The smallest int32 has no positive
// counterpart in 32 bits, so abs returns it unchanged.
TEST_F(SmallHoldersTest, MathUtilPowerAndAbs) {
    struct Case {
        int32_t base, n, expected;
    };
    for (const Case& c : {Case{3, 0, 1}, Case{2, 10, 1024}, Case{2, -1, 1}, Case{-3, 3, -27}, Case{7, 1, 7}})
        EXPECT_EQ(MathUtil::pow(c.base, c.n), c.expected) << c.base << "^" << c.n;
    EXPECT_EQ(MathUtil::abs(-5), 5);
    EXPECT_EQ(MathUtil::abs(INT32_MIN), INT32_MIN);
}

TEST_F(SmallHoldersTest, KeyboardInputOpensByKindAndHandsTheTextOnce) {
    // The desktop has no on-screen keyboard.
    KeyboardInput::open("Name", 2, "", nullptr);
    EXPECT_EQ(KeyboardInput::keyboard, nullptr);

    // From here on a touch keyboard exists, so open creates one. Kinds 0 and 2 share a layout and
    // differ only in hiding the text, while 1 and 3 open the number pad.
    testsupport::FakeTouchKeyboard phone;
    struct Case {
        int32_t kind;
        TouchKeyboard::KeyboardKind layout;
        bool secure;
    };
    for (const Case& c : {Case{2, TouchKeyboard::KeyboardKind::ASCIICapable, true},
                          Case{0, TouchKeyboard::KeyboardKind::ASCIICapable, false},
                          Case{1, TouchKeyboard::KeyboardKind::NumberPad, false},
                          Case{3, TouchKeyboard::KeyboardKind::NumberPad, false}}) {
        KeyboardInput::open("hint", c.kind, "start", nullptr);
        ASSERT_FALSE(phone.opened.empty());
        const auto& call = phone.opened.back();
        EXPECT_EQ(call.kind, c.layout) << c.kind;
        EXPECT_EQ(call.secure, c.secure) << c.kind;
        EXPECT_EQ(call.text, "start");
        EXPECT_EQ(call.placeholder, "hint");
        EXPECT_FALSE(call.multiline || call.autocorrection || call.alert);
    }

    std::vector<std::string> received;
    auto command = std::make_shared<Command>("ok", 1);
    command->textCallback = [&](const std::string& text) { received.push_back(text); };
    KeyboardInput::open("hint", 0, "", command);
    // Nothing is handed over until the keyboard has finished. Of the two updates after that, the
    // first delivers the text and releases the keyboard, so the second must find nothing to
    // deliver.
    KeyboardInput::update();
    EXPECT_TRUE(received.empty());
    phone.finish("hello");
    KeyboardInput::update();
    KeyboardInput::update();
    EXPECT_EQ(received, std::vector<std::string>{"hello"});
    EXPECT_EQ(KeyboardInput::keyboard, nullptr);
    EXPECT_FALSE(TouchKeyboard::isVisible);
}

TEST_F(SmallHoldersTest, SmallRecordConstructors) {
    // The type alone decides how many pictures a part has. Types outside 0 to 3 get no list at
    // all, so images has to be tested before use.
    for (const auto& [type, count] :
         std::vector<std::pair<int32_t, size_t>>{{0, 3}, {1, 17}, {2, 14}, {3, 2}}) {
        const PartTemplate part(type);
        ASSERT_TRUE(part.images) << type;
        EXPECT_EQ(part.images->size(), count) << type;
    }
    EXPECT_FALSE(PartTemplate(4).images);
    EXPECT_FALSE(PartTemplate(-1).images);

    const CharacterNote row(7);
    ASSERT_TRUE(row.character);
    EXPECT_EQ(row.character->id, 7);
    // The row owns a separate character carrying the given id; it must not be the player's own
    // object.
    EXPECT_NE(row.character, Char::getOwnCharacter());
    EXPECT_EQ(row.size, 70);
    // The text form takes one of the fonts, so they are loaded before it is constructed.
    BitmapFont::init();
    const CharacterNote line("hi");
    EXPECT_EQ(line.size, 20);
    EXPECT_EQ(line.font, BitmapFont::tahoma_7_green2);
}

TEST_F(SmallHoldersTest, TaskWrapsItsNameAndDetailAtThePanelWidth) {
    BitmapFont::init();
    const std::string name = "Go to the village elder and ask him about the silver bells hidden nearby";
    const std::string detail =
        "Talk to the elder of the village, then look for the seven balls in the forest";
    // The constructor wraps the text, so the width must be set before the task is made. At 120 the
    // lines may be 100 wide, 20 less than the panel.
    TabPanel::panelWidth = 120;
    const Task task(3, 1, name, detail, {}, {}, 0, {});
    // Without more than one line the width checks below would say nothing about wrapping.
    ASSERT_GT(task.nameLines.size(), 1u);
    ASSERT_GT(task.detailLines.size(), 1u);
    for (const auto& line : task.nameLines)
        EXPECT_LE(BitmapFont::tahoma_7b_green2->getWidth(line), 100) << line;
    for (const auto& line : task.detailLines) EXPECT_LE(BitmapFont::tahoma_7->getWidth(line), 100) << line;
    TabPanel::panelWidth = 400;
    EXPECT_LT(Task(3, 1, name, detail, {}, {}, 0, {}).nameLines.size(), task.nameLines.size());
}

TEST_F(SmallHoldersTest, ClanImageRequestAsksOnceAndRemembers) {
    testsupport::CapturingSession session;
    auto picture = std::make_shared<ClanImage>();
    picture->id = 12;
    EXPECT_FALSE(ClanImage::isKnown(12));
    ClanImage::request(picture);
    const auto sent = session.withCommand(-62);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, std::vector<int8_t>{12});
    // The image counts as known as soon as it is requested, before an answer arrives.
    EXPECT_TRUE(ClanImage::isKnown(12));
    EXPECT_EQ(ClanImage::find(12), picture);
    EXPECT_EQ(ClanImage::find(13), nullptr);
}
