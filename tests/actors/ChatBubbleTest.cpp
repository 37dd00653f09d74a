/*
 * Drives chat bubbles and popups directly and reads their public state back, with no server behind
 * them. A bubble keeps its messages in a queue whose front is the one on show, and each update
 * moves it towards leaving. Messages from a speaker also touch static state shared by the whole
 * client: the message log, the world chat switch and, in the reply test, the chat bar and chat
 * input. Tests that change those statics set them first and put back or clear most of them at the
 * end, so that later tests start clean.
 */
#include <gtest/gtest.h>

#include <utility>

#include "actors/ActorState.h"
#include "actors/Char.h"
#include "actors/CharacterNote.h"
#include "actors/ChatBubble.h"
#include "actors/ChatPopup.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/TextTable.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/RecordingSurface.h"
#include "world/AttachedEffect.h"

namespace {

std::string textOf(int32_t length) {
    return std::string(static_cast<size_t>(length), 'a');
}

// Ticks the bubble until its first message leaves; the count of updates it took.
int32_t ticksShown(ChatBubble& bubble) {
    // The front entry is copied before the loop, so the comparison still has the original after
    // the queue drops it. The cap of 100000 turns a message that stays for good into a wrong count
    // instead of an endless loop.
    auto first = bubble.queue.at(0);
    int32_t ticks = 0;
    while (bubble.queue.at(0) == first && ticks < 100000) {
        bubble.update();
        ++ticks;
    }
    return ticks;
}

class ChatBubbleTest : public ::testing::Test {
  protected:
    void SetUp() override { BitmapFont::init(); }
};

}  // namespace

TEST_F(ChatBubbleTest, RepeatedTextIsQueuedOnce) {
    ChatBubble bubble;
    bubble.addMessage("xin chao", 0, nullptr, false);
    bubble.addMessage("xin chao", 0, nullptr, false);
    EXPECT_EQ(bubble.queue.size(), 1);
    bubble.addMessage("tam biet", 0, nullptr, false);
    EXPECT_EQ(bubble.queue.size(), 2);
}

TEST_F(ChatBubbleTest, MessagesStayByTheirLengthAndType) {
    struct Case {
        int32_t length, type, ticks, hold;
    };
    // Length lengthens the stay for type 0 (30 characters give 70 ticks, 100 give 100), while the
    // same 100 characters under type 2 get 70. Type 3 gets 300 ticks for both lengths, and there
    // the length shows in the hold: 80 characters give 200, 50 give 150.
    const Case cases[] = {
        {30, 0, 70, 0}, {100, 0, 100, 0}, {100, 2, 70, 0}, {80, 3, 300, 200}, {50, 3, 300, 150}};
    for (const Case& c : cases) {
        ChatBubble bubble;
        bubble.addMessage(textOf(c.length), c.type, nullptr, false);
        EXPECT_EQ(bubble.current->size, c.ticks) << c.length << " " << c.type;
        EXPECT_EQ(bubble.current->holdTicks, c.hold) << c.length;
        EXPECT_EQ(bubble.current->holdTotal, c.hold) << c.length;
        if (c.hold == 0) {
            // Messages with a hold are left out here, because updates alone do not make them
            // leave. The second message gives current something to move on to.
            bubble.addMessage("next", 0, nullptr, false);
            EXPECT_EQ(ticksShown(bubble), c.ticks) << c.length;
            EXPECT_EQ(bubble.current->text, "next");
        }
    }
}

TEST_F(ChatBubbleTest, HeldMessageWaitsUntilTheHoldRunsOut) {
    ChatBubble bubble;
    bubble.addMessage(textOf(10), 3, nullptr, false);
    // 500 updates are more than the 300 ticks this message is given, yet it stays queued. Once the
    // hold is zeroed it still takes the full 300, so the updates made during the hold used up none
    // of its time.
    for (int i = 0; i < 500; ++i) bubble.update();
    EXPECT_EQ(bubble.queue.size(), 1);
    bubble.current->holdTicks = 0;
    EXPECT_EQ(ticksShown(bubble), 300);
    EXPECT_EQ(bubble.queue.size(), 0);
}

TEST_F(ChatBubbleTest, TwelfthMessagePushesOutTheOneShown) {
    ChatBubble bubble;
    for (int i = 0; i < 11; ++i) bubble.addMessage("m" + std::to_string(i), 0, nullptr, false);
    EXPECT_EQ(bubble.queue.size(), 11);
    // The queue holds m0 to m10 at this point. Adding m11 drops m0 from the front and leaves the
    // size at 11, which makes m1 the front entry.
    bubble.addMessage("m11", 0, nullptr, false);
    EXPECT_EQ(bubble.queue.size(), 11);
    EXPECT_EQ(bubble.queue.at(0)->text, "m1");
}

TEST_F(ChatBubbleTest, SpeakerLinesAreLoggedAndShownOnlyWithViewChat) {
    auto speaker = std::make_shared<Char>();
    // The log is static and its size is compared with 1 below, so lines left by another test would
    // break the count.
    TabPanel::messageLog.clear();
    TabPanel::isWorldChatShown = false;
    ChatBubble hidden;
    hidden.addMessage("hello", 3, speaker, true);
    // With the switch off, the line skips the queue but still reaches the log.
    EXPECT_EQ(hidden.queue.size(), 0);
    EXPECT_EQ(TabPanel::messageLog.size(), 1u);
    TabPanel::isWorldChatShown = true;
    ChatBubble shown;
    shown.addMessage("hello", 3, speaker, true);
    ASSERT_EQ(shown.queue.size(), 1);
    EXPECT_EQ(shown.current->character, speaker);
    EXPECT_TRUE(shown.current->isHighlighted);
    EXPECT_EQ(shown.boxW, 132);
    TabPanel::messageLog.clear();
}

TEST_F(ChatBubbleTest, ColourCodesHoldUntilTheNextCode) {
    struct Case {
        std::string line;
        int32_t before, code;
        std::string text;
    };
    // The second argument is the code in force before the line, and a line without a code hands it
    // on: "still red" keeps 3. In "|7|12|bold red" the first number becomes the code and both are
    // cut from the text. A code that is not a number is cut as well but leaves the earlier one
    // standing, here 4. "|0|" shows that 0 is a real code and that the remaining text may be
    // empty.
    const Case cases[] = {
        {"plain", -1, -1, "plain"},
        {"|3|red line", -1, 3, "red line"},
        {"still red", 3, 3, "still red"},
        {"|7|12|bold red", 3, 7, "bold red"},
        {"|x|not a number", 4, 4, "not a number"},
        {"|0|", 5, 0, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = ChatBubble::parseColour(c.line, c.before);
        EXPECT_EQ(parsed.code, c.code) << c.line;
        EXPECT_EQ(parsed.text, c.text) << c.line;
    }
    EXPECT_EQ(ChatBubble::fontOf(3), BitmapFont::tahoma_7_red);
    EXPECT_EQ(ChatBubble::fontOf(-1), BitmapFont::tahoma_7);
    // Code 6 gets the same plain font as -1, the value used for no code.
    EXPECT_EQ(ChatBubble::fontOf(6), BitmapFont::tahoma_7);
    EXPECT_EQ(ChatBubble::fontOf(7), BitmapFont::tahoma_7b_red);
}

TEST(ChatPopupTest, EasesAQuarterOfTheWayPerTick) {
    ChatPopup popup(5);
    popup.targetX = 40;
    popup.update();
    EXPECT_EQ(popup.x, 10);
    EXPECT_EQ(popup.y, 0);
    // Setting the target to the present x stops the sideways movement, so the next step is purely
    // vertical: a quarter of -40 is -10.
    popup.targetX = popup.x;
    popup.targetY = -40;
    popup.ease();
    EXPECT_EQ(popup.y, -10);
}

TEST(ChatPopupTest, FrameListWithoutFramesIsIgnored) {
    ChatPopup popup(5);
    popup.setItems(3, {}, 40, 40);
    // Both calls are refused as a whole, one for its empty list and one for its count of 0, so the
    // default frames and the -1 stay in place.
    popup.setItems(0, {4, 5}, 40, 40);
    EXPECT_EQ(popup.frameSetCount, -1);
    EXPECT_EQ(popup.frames, (std::vector<int32_t>{0, 1, 2, 1}));
    popup.setItems(2, {4, 5}, 40, 30);
    EXPECT_EQ(popup.frameSetCount, 2);
    EXPECT_EQ(popup.frameW, 40);
    EXPECT_EQ(popup.frameH, 30);
}

TEST(ChatPopupTest, ArrowStartsEffectSixtyOnceWhereTheSpriteIsDrawn) {
    const int32_t savedTick = MainCanvas::gameTick;
    actortest::fillEffectTemplates(60);
    ChatPopup popup(5);
    popup.x = 120, popup.y = 80;
    struct Case {
        int32_t tick;
        bool ownFrames;
        int32_t y;
    };
    // The default frames bob a pixel on ticks 6 to 9 of every ten; frames of its own never bob.
    for (const Case& c : {Case{3, false, 83}, Case{7, false, 84}, Case{7, true, 83}}) {
        EffectBase::worldEffects.clear();
        MainCanvas::gameTick = c.tick;
        // The popup is shared by all three cases and keeps the frames it is given, so the case
        // with its own frames has to come last.
        if (c.ownFrames) popup.setItems(2, {4, 5}, 40, 30);
        popup.paintArrow();
        ASSERT_EQ(EffectBase::worldEffects.size(), 1) << c.tick;
        const auto effect = std::dynamic_pointer_cast<AttachedEffect>(EffectBase::worldEffects.at(0));
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->template_, nullptr);
        EXPECT_EQ(effect->template_->id, 60);
        EXPECT_EQ(std::make_pair(effect->x, effect->y), std::make_pair(120, c.y)) << c.tick << c.ownFrames;
        EXPECT_EQ(effect->loops, 1);
    }
    EffectBase::worldEffects.clear();
    GameScreen::effectTemplates.clear();
    MainCanvas::gameTick = savedTick;
}

TEST_F(ChatBubbleTest, ReplyToARelayedLineOpensThePlayerChatForThePlayScreen) {
    TextTable::setLanguage(1);
    const bool wasTouch = MainCanvas::isTouch;
    const int32_t oldWidth = MainCanvas::w;
    MainCanvas::isTouch = true;
    MainCanvas::w = 480;
    TabPanel::isWorldChatShown = true;
    GameScreen::chatBar = std::make_shared<InfoBar>();
    ChatInput::instance.reset();
    auto bubble = std::make_shared<ChatBubble>();
    bubble->addMessage("hello", 3, std::make_shared<Char>(), false);
    const auto reply = GameScreen::chatBar->replyCommand;
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->caption, TextTable::chatCaption);
    EXPECT_EQ(reply->action, ChatBubble::ACTION_REPLY);
    EXPECT_EQ(reply->p, bubble->current);
    // The button sits left of the box with a gap of 50. A box 132 wide would put it at 480 - 132 -
    // 50 = 298.
    EXPECT_EQ(reply->x, 480 - bubble->boxW - 50);
    EXPECT_EQ(reply->y, 35);

    // An action number the bubble does not know must leave the chat input closed. The input may
    // not exist yet, hence the null check.
    bubble->perform(999, nullptr);
    EXPECT_TRUE(ChatInput::instance == nullptr || !ChatInput::instance->isShown);
    reply->actionListener->perform(reply->action, reply->p);
    const auto input = ChatInput::getInstance();
    EXPECT_TRUE(input->isShown);
    EXPECT_EQ(input->caption, "Chat player");
    EXPECT_EQ(input->chatListener.lock(), GameScreen::getInstance());

    input->close();
    ChatInput::instance.reset();
    GameScreen::chatBar.reset();
    GameScreen::clearInstance();
    TabPanel::messageLog.clear();
    MainCanvas::isTouch = wasTouch;
    MainCanvas::w = oldWidth;
}

TEST_F(ChatBubbleTest, ALongSpeakerNameIsCutToTheBox) {
    TabPanel::isWorldChatShown = true;
    struct Case {
        std::string name;
        bool isCut;
    };
    for (const Case& c : {Case{"Kai", false}, Case{"Người Chơi Có Cái Tên Rất Rất Dài Thật Là Dài", true}}) {
        SCOPED_TRACE(c.name);
        auto speaker = std::make_shared<Char>();
        speaker->name = c.name;
        ChatBubble bubble;
        bubble.addMessage("hello", 3, speaker, false);
        testsupport::RecordingSurface surface;
        DrawContext g;
        bubble.paint(g, 200, 100, 1);
        const FontPtr& font = BitmapFont::tahoma_7b_green;
        ASSERT_TRUE(font);
        std::vector<std::string> names;
        // rfind with position 0 matches at the start alone, so this collects drawn texts that are
        // a beginning of the name, whole or cut. Empty texts are skipped because they would match
        // every name.
        for (const auto& call : surface.callsOf(testsupport::RecordingSurface::Kind::Text))
            if (!call.text.empty() && c.name.rfind(call.text, 0) == 0) names.push_back(call.text);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names.front() != c.name, c.isCut) << names.front();
        EXPECT_LE(font->getWidth(names.front()), bubble.boxW - 20);
    }
    TabPanel::messageLog.clear();
    TabPanel::isWorldChatShown = false;
}
