/*
 * Follows NPC text bubbles from opening to closing, and checks what they paint. Opening one
 * registers it in Char::npcBubble and EffectBase::worldEffects; talks and notices are also held in
 * their own statics. Performing the centre command turns a page, closes the talk or opens a queued
 * one, but only after enough updates have released the input lock. Painting reads codes at the
 * start of each line for colour, alignment, countdowns and separators. Most cases inspect recorded
 * draw calls, while the separator case reads real pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/EffectBase.h"
#include "actors/Npc.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "assistant/AutoAssistant.h"
#include "assistant/InfoBar.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/FakeClock.h"
#include "support/HeadlessHost.h"
#include "support/RecordingSurface.h"
#include "support/TempFolder.h"
#include "world/NpcTextBubble.h"

using testsupport::RecordingSurface;

namespace {

class NpcTextBubbleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::HeadlessHost::resetClientState();
        MainCanvas::w = 400;
        MainCanvas::h = 300;
        // Needed before any paint, and the colour test also compares against one of these fonts.
        BitmapFont::init();
        TextTable::closeCaption = "Close";
        TextTable::continueCaption = "Continue";
        // Texts that the assistant switches divert end up in this bar, and closing a notice
        // enables it again.
        GameScreen::infoBar = std::make_shared<InfoBar>();
        speaker = std::make_shared<Npc>(7, 0, 50, 50, 7, 0);
    }
    void TearDown() override {
        GameScreen::infoBar.reset();
        // The effect lists and npcBubble own bubbles through static shared pointers, so without
        // this a test's bubbles would outlive it.
        EffectBase::clearLists();
        Char::npcBubble.reset();
        TextTable::closeCaption.clear();
        TextTable::continueCaption.clear();
        testsupport::HeadlessHost::resetClientState();
    }
    // Runs the input lock down, as the canvas's ticks do.
    static void settle(const NpcTextBubblePtr& bubble) {
        // Ten updates are enough for the lock to run out; a longer lock would make the page tests
        // fail, as their commands would still be ignored.
        for (int i = 0; i < 10; ++i) bubble->update();
    }
    // The texts one paint of the bubble draws.
    std::vector<std::string> paintedTexts(NpcTextBubble& bubble) {
        // Clearing first limits the result to this one paint, in the order the texts were drawn.
        surface.clear();
        bubble.paint(g);
        std::vector<std::string> texts;
        for (const auto& call : surface.callsOf(RecordingSurface::Kind::Text)) texts.push_back(call.text);
        return texts;
    }
    // The pointer refers into surface.calls, so use it before the next clear or paint. With equal
    // texts, the first one drawn is returned.
    const RecordingSurface::Call* textCall(const std::string& text) const {
        for (const auto& call : surface.calls)
            if (call.kind == RecordingSurface::Kind::Text && call.text == text) return &call;
        return nullptr;
    }
    // A box already placed on the screen, showing the given lines.
    NpcTextBubblePtr boxWith(std::vector<std::string> lines) {
        // More than nine characters, so the box gets the full width of 320. The single update
        // places it, and the lines are swapped in only afterwards, so they reach paint exactly as
        // the test wrote them.
        auto bubble = NpcTextBubble::show("a text long enough for the full box", 100000, nullptr);
        bubble->update();
        bubble->lines = std::move(lines);
        return bubble;
    }

    testsupport::TempAppFolders folders;
    RecordingSurface surface;
    DrawContext g;
    std::shared_ptr<Npc> speaker;
};

}  // namespace

TEST_F(NpcTextBubbleTest, ShortTextsGetTheSmallBoxCountedInCodePoints) {
    const struct {
        std::string text;
        // Nine characters still fit the 64 px box and ten switch to 320. The accented nine take 18
        // bytes in UTF-8, so a length counted in bytes would wrongly give the wide box.
        int32_t width;
    } cases[] = {{"123456789", 64}, {"1234567890", 320}, {"ăâđêôơưăâ", 64}, {"ăâđêôơưăâđ", 320}};
    for (const auto& c : cases) {
        const auto bubble = NpcTextBubble::show(c.text, 100, nullptr);
        EXPECT_EQ(bubble->width, c.width) << c.text;
        EXPECT_EQ(Char::npcBubble, bubble);
        EXPECT_TRUE(EffectBase::worldEffects.contains(bubble));
    }
}

TEST_F(NpcTextBubbleTest, AssistantSwitchesSendNoticesToTheInfoBarButTalksMarkedLtlStillOpen) {
    // With this switch on, the ltl prefix lets a talk through but does not help a notice. The
    // diverted plain talk must also leave the talk that is already open untouched.
    AutoAssistant::isAutoLogin = true;
    NpcTextBubble::showTalk("ltl hello", 100000, speaker);
    ASSERT_TRUE(NpcTextBubble::talk);
    EXPECT_TRUE(Char::talkOpen);
    NpcTextBubble::showNotice("ltl notice", 100000, speaker);
    EXPECT_EQ(NpcTextBubble::notice, nullptr);
    NpcTextBubble::showTalk("plain talk", 100000, speaker);
    EXPECT_EQ(GameScreen::infoBar->lines, (std::vector<std::string>{"ltl notice", "plain talk"}));
    EXPECT_EQ(NpcTextBubble::talk->pages->at(0), "ltl hello");
}

TEST_F(NpcTextBubbleTest, PagesShareTheContinueCommandAndIgnoreTheKeyUntilTheLockRunsDown) {
    NpcTextBubble::showTalk("one\ntwo\nthree", 100000, speaker);
    // Kept across the loop to show that each page carries the very same command object, not a
    // copy.
    const CommandPtr command = NpcTextBubble::talk->centreCommand;
    ASSERT_TRUE(command);
    for (const std::string page : {"one", "two", "three"}) {
        // This copy keeps the page alive after the command has put another one in
        // NpcTextBubble::talk.
        const auto shown = NpcTextBubble::talk;
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->lines, (std::vector<std::string>{page}));
        EXPECT_EQ(shown->centreCommand, command);
        // The caption stays Continue even on page three, where performing the command closes the
        // talk. A talk of a single page reads Close, as the queue test shows.
        EXPECT_EQ(command->caption, "Continue");
        command->perform();  // right after the page change: ignored
        EXPECT_EQ(NpcTextBubble::talk, shown);
        settle(shown);
        command->perform();
    }
    EXPECT_EQ(NpcTextBubble::talk, nullptr);
    EXPECT_EQ(Char::npcBubble, nullptr);
    EXPECT_FALSE(Char::talkOpen);
}

TEST_F(NpcTextBubbleTest, AnOldPageLeavesTheEffectListsOnceANewerBubbleIsCurrent) {
    NpcTextBubble::showTalk("one\ntwo", 100000, speaker);
    const auto first = NpcTextBubble::talk;
    settle(first);
    first->centreCommand->perform();
    // The old page gets one more update before the check, so its removal may wait until then. The
    // current page must stay listed.
    first->update();
    EXPECT_FALSE(EffectBase::worldEffects.contains(first));
    EXPECT_TRUE(EffectBase::worldEffects.contains(NpcTextBubble::talk));
}

TEST_F(NpcTextBubbleTest, AQueuedTalkOpensWhenTheOpenTalkCloses) {
    NpcTextBubble::showTalk("first", 100000, speaker);
    // Queueing does not replace the open talk. The text waits in pendingText, which has to be
    // empty again once the second talk has opened, or it would open twice.
    NpcTextBubble::queueTalk("second", speaker);
    EXPECT_EQ(NpcTextBubble::talk->pages->at(0), "first");
    settle(NpcTextBubble::talk);
    NpcTextBubble::talk->centreCommand->perform();
    ASSERT_TRUE(NpcTextBubble::talk);
    EXPECT_EQ(NpcTextBubble::talk->pages->at(0), "second");
    EXPECT_EQ(NpcTextBubble::talk->centreCommand->caption, "Close");
    EXPECT_TRUE(NpcTextBubble::pendingText.empty());
    // With no talk open, a queued text opens at once.
    NpcTextBubble::talk.reset();
    NpcTextBubble::queueTalk("third", speaker);
    EXPECT_EQ(NpcTextBubble::talk->pages->at(0), "third");
}

TEST_F(NpcTextBubbleTest, CountdownLineCountsDownThenReadsItsNumberAgain) {
    testsupport::FakeClock clock;
    const auto bubble = boxWith({"<3>left"});
    // Starts the count at the fake clock's present time, so that the first paint sees no elapsed
    // second and shows the full 3.
    NpcTextBubble::lastSecondMillis = clock.now();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 5; ++frame) {
        const auto texts = paintedTexts(*bubble);
        shown.push_back(texts.empty() ? "" : texts.front());
        // Advancing after each paint puts the frames at 0, 1, 2, 3 and 4 seconds. They read 3, 2,
        // 1 and 0, and the fifth takes the 3 from the line's code again.
        clock.advance(1000);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3 left", "2 left", "1 left", "0 left", "3 left"}));
}

TEST_F(NpcTextBubbleTest, ColourCodePersistsAndAlignmentPlacesTheText) {
    // The first field is the colour and the second the alignment. Colour 2 is blue and carries
    // over to the uncoded line, while alignment does not: that line is centred although the one
    // before it is right-aligned. The line with 0 as its second field is expected to draw no text.
    const auto bubble = boxWith({"|2|1|right", "plain", "|2|0|gone"});
    const auto texts = paintedTexts(*bubble);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "gone"), 0);
    const auto* right = textCall("right");
    const auto* plain = textCall("plain");
    ASSERT_TRUE(right && plain);
    const auto& blue = BitmapFont::tahoma_7b_blue;
    EXPECT_EQ(right->color.r, blue->color.r);
    EXPECT_EQ(right->color.b, blue->color.b);
    EXPECT_EQ(plain->color.b, blue->color.b);
    // A label is laid out in a canvas-wide box: right-aligned ends at its x, centred centres on it.
    EXPECT_EQ(right->rect.x + 1 + MainCanvas::w, bubble->x + bubble->width - 5);
    EXPECT_EQ(plain->rect.x + 1 + MainCanvas::w / 2, bubble->x + bubble->width / 2);
}

TEST_F(NpcTextBubbleTest, MalformedLinesAreDrawnAsTextAndTheRestStillDraws) {
    // Three ways to break a code: a colour that is no number, a bracket never closed, and a
    // bracket without a number. Each line must appear whole, prefix included.
    const auto bubble = boxWith({"|x|1|bad", "<5 no end", "<y>no number"});
    // The caption is expected too, so a bad line must not cut the rest of the paint short.
    bubble->centreCommand = std::make_shared<Command>("Close", 8000);
    const auto texts = paintedTexts(*bubble);
    for (const std::string line : {"|x|1|bad", "<5 no end", "<y>no number", "Close"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 1) << line;
}

TEST_F(NpcTextBubbleTest, NineStarsWithSixFilledFillTheFirstRowAndOneOfTheSecond) {
    const auto colour = [](int32_t rgb) { return Picture::createRGBImage(std::vector<int32_t>(16, rgb), 4, 4, false); };
    // Each picture has its own texture, which is how the loop below tells empty stars, index 0,
    // from filled ones, index 1.
    NpcTextBubble::starPictures = {colour(0x111111), colour(0x222222), colour(0x333333)};
    const auto bubble = boxWith({"stars"});
    bubble->starCount = 9;
    bubble->filledStars = 6;
    surface.clear();
    bubble->paint(g);
    // The first row takes five stars, leaving 9 - 5 = 4 for the second. Filling starts in the
    // first row, so 6 - 5 = 1 filled star is left over for the second, and 9 - 6 = 3 stay empty.
    EXPECT_EQ(bubble->rowOneStars, 5);
    EXPECT_EQ(bubble->rowTwoStars, 4);
    EXPECT_EQ(bubble->rowTwoFilled, 1);
    int32_t empty = 0, filled = 0;
    for (const auto& call : surface.calls) {
        if (call.kind != RecordingSurface::Kind::Texture && call.kind != RecordingSurface::Kind::TextureRegion) continue;
        if (call.texture == NpcTextBubble::starPictures[0]->texture.get()) ++empty;
        if (call.texture == NpcTextBubble::starPictures[1]->texture.get()) ++filled;
    }
    EXPECT_EQ(filled, 6);
    EXPECT_EQ(empty, 3);
}

TEST_F(NpcTextBubbleTest, OpeningAnAddressOnTheDesktopAlsoClosesTheNotice) {
    std::vector<std::string> opened;
    GameApp::onPlatformRequest = [&](const std::string& url) { opened.push_back(url); };
    NpcTextBubble::showNotice("Visit us", 100000, speaker);
    ASSERT_TRUE(NpcTextBubble::notice);
    ASSERT_TRUE(NpcTextBubble::noticeScroller);
    // Sends command 1000 straight to the notice, with the address as its payload. The address has
    // to reach onPlatformRequest unchanged, and the notice and its scroller go away in the same
    // call.
    NpcTextBubble::notice->perform(1000, std::make_shared<std::string>("https://example.org/"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/"}));
    EXPECT_EQ(NpcTextBubble::notice, nullptr);
    EXPECT_EQ(NpcTextBubble::noticeScroller, nullptr);
    EXPECT_FALSE(Char::talkOpen);
    EXPECT_TRUE(GameScreen::infoBar->isEnabled);
}

namespace {
class CountingEffect : public EffectBase {
  public:
    int paints = 0;
    void paint(DrawContext&) override { ++paints; }
};
// Still an NpcTextBubble by type, so code that singles out bubbles treats it as one, while paint
// merely counts.
class CountingBubble : public NpcTextBubble {
  public:
    int paints = 0;
    void paint(DrawContext&) override { ++paints; }
};
}  // namespace

TEST_F(NpcTextBubbleTest, CanvasPaintsTheOtherTextBubblesAndTheMenuDismissesThem) {
    const auto talk = std::make_shared<CountingBubble>();
    const auto notice = std::make_shared<CountingBubble>();
    const auto plain = std::make_shared<CountingBubble>();
    const auto late = std::make_shared<CountingBubble>();
    const auto effect = std::make_shared<CountingEffect>();
    // Being the current talk and notice keeps these two out of paintOtherTextBubbles. The plain
    // effect is left out as well, because it is no text bubble.
    NpcTextBubble::talk = talk;
    NpcTextBubble::notice = notice;
    for (const EffectBasePtr& e : std::vector<EffectBasePtr>{talk, notice, plain, effect}) EffectBase::worldEffects.add(e);
    EffectBase::worldEffectsLate.add(late);
    EffectBase::worldEffectsLate.add(effect);
    // Queued for removal as well, to show that opening the menu clears bubbles from the two world
    // lists but leaves this queue alone.
    EffectBase::removeQueue.add(plain);
    MainCanvas::paintOtherTextBubbles(g);
    EXPECT_EQ(plain->paints, 1);
    EXPECT_EQ(talk->paints + notice->paints + effect->paints, 0);

    MainCanvas::menu = std::make_shared<CommandMenu>();
    ObjectList<Command> entries;
    entries.add(std::make_shared<Command>("one", 1));
    entries.add(std::make_shared<Command>("two", 2));
    // Opening the menu drops the talk and the notice too, not just the plain bubble: the first
    // list goes from four entries to one and the late list from two to one.
    MainCanvas::menu->open(entries);
    EXPECT_EQ(EffectBase::worldEffects.size(), 1);
    EXPECT_TRUE(EffectBase::worldEffects.contains(effect));
    EXPECT_EQ(EffectBase::worldEffectsLate.size(), 1);
    EXPECT_TRUE(EffectBase::worldEffectsLate.contains(effect));
    EXPECT_TRUE(EffectBase::removeQueue.contains(plain));
    EffectBase::removeQueue.clear();
}

// A separator rule lies in its own line's slot, between the texts above and below it.
TEST(NpcTextBubbleFrame, SeparatorRuleCrossesNoText) {
    testsupport::HeadlessHost host;
    host.warmUp();
    testsupport::DrawingCanvas drawing{400, 200, 1};
    for (const int32_t lift : {0, 5}) {
        // Built directly instead of through show, so its position and size must be set by hand
        // before painting.
        NpcTextBubble bubble;
        bubble.x = 20, bubble.y = 20, bubble.width = 180, bubble.height = 70;
        bubble.lift = lift;
        bubble.lines = {"|0|Hits one target", "--", "|0|Speed: 500millisecond"};
        drawing.clear();
        DrawContext g;
        bubble.paint(g);
        testsupport::DrawingCanvas::save("bubble-rule-" + std::to_string(lift) + ".png");
        // The rule: a black row across the box; the texts: rows with other dark pixels.
        int32_t ruleY = -1;
        std::vector<int32_t> textRows;
        // The insets keep the box's own frame out of the scan: rows 22 to 87 and columns 32 to 187
        // are read.
        for (int32_t y = bubble.y + 2; y < bubble.y + bubble.height - 2; ++y) {
            bool isRule = true, hasText = false;
            for (int32_t x = bubble.x + 12; x < bubble.x + bubble.width - 12; ++x) {
                const uint32_t p = testsupport::DrawingCanvas::pixel(x, y);
                // A rule row is black in every scanned column. A text row needs just one pixel
                // that is neither white nor pure black, such as the soft edge of a letter.
                isRule = isRule && p == 0u;
                hasText = hasText || (p != 0xFFFFFFu && p != 0u);
            }
            if (isRule)
                ruleY = y;
            else if (hasText)
                textRows.push_back(y);
        }
        // Without a rule, ruleY would stay -1 and the distance check at the end would pass without
        // proving anything.
        ASSERT_NE(ruleY, -1) << lift;
        ASSERT_FALSE(textRows.empty()) << lift;
        const auto above =
            std::count_if(textRows.begin(), textRows.end(), [&](int32_t y) { return y < ruleY; });
        const auto below =
            std::count_if(textRows.begin(), textRows.end(), [&](int32_t y) { return y > ruleY; });
        // Text is required on both sides, since a rule lying above or below both lines would also
        // keep its distance.
        EXPECT_GT(above, 0) << lift;
        EXPECT_GT(below, 0) << lift;
        // No text row touches the rule.
        for (const int32_t y : textRows)
            EXPECT_GT(std::abs(y - ruleY), 1) << "text row " << y << " at lift " << lift;
    }
}
