/*
 * Feeds the card screen small lists of cards, then checks its public state, the messages it sends
 * and the pixels or text calls it paints. The fixture's openWith goes through setCards and then
 * switchToMe, and tests that depend on the selected card call update before they act or paint.
 * Page ids, the full and in-use lists, the info scroll and the sparkle strip are static, so they
 * outlive a test body and some tests put them back themselves. In the lists built here a card's id
 * equals its position, which lets expected ids be worked out from page and slot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ItemOptionTemplate.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "app/AppTestSupport.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/ByteReader.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/GameMath.h"
#include "foundation/SpriteSheet.h"
#include "foundation/TextTable.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/DrawingCanvas.h"
#include "support/FakeClock.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"
#include "world/RadarScreen.h"

namespace {
using testsupport::DrawingCanvas;

// Three distinct opaque colours, so one probed pixel tells which picture covered it. The top byte
// is alpha, which the painting test masks off before comparing.
constexpr uint32_t kLeftArrow = 0xFF10E010, kRightArrow = 0xFFE01010, kCover = 0xFF1010E0;

// An option that counts from card level fromLevel on; the name is the text infoText prints for it.
ItemOptionPtr option(const std::string& name, int8_t fromLevel) {
    auto t = std::make_shared<ItemOptionTemplate>();
    t->name = name;
    auto o = std::make_shared<ItemOption>();
    o->template_ = t;
    o->activeLevel = fromLevel;
    return o;
}

// Level 1 makes the card owned, while a card at level 0 is painted with the cover. The -1 stands
// where the monster preview test passes an index into Mob::templates, and is no valid index.
// setAll runs first, and level and use state are set on top of it.
RadarCardPtr card(int16_t id, int8_t level = 1, int8_t inUse = 0, std::vector<ItemOptionPtr> options = {}) {
    auto c = std::make_shared<RadarCard>();
    c->setAll(id, id + 1, 0, 0, 0, -1, "card", "about", nullptr, std::move(options));
    c->setCardLevel(level);
    c->setUseState(inUse);
    return c;
}

// Ids run from 0 to count - 1 in list order and the first inUse cards are marked: cards(12, 3)
// marks ids 0, 1 and 2.
ObjectList<RadarCard> cards(int count, int inUse = 0) {
    ObjectList<RadarCard> list;
    for (int i = 0; i < count; ++i) list.add(card(static_cast<int16_t>(i), 1, i < inUse ? 1 : 0));
    return list;
}

class RadarScreenTest : public ::testing::Test {
  protected:
    // Expected texts such as --Unlock-- are English, so language 1 is set anew before each test.
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        TextTable::setLanguage(1);
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    // The screen is a shared instance, so setCards replaces whatever an earlier test put there.
    // Afterwards slot 2 is selected, which is card 2 on the first page.
    std::shared_ptr<RadarScreen> openWith(int count, int inUse = 0) {
        const auto screen = RadarScreen::getInstance();
        screen->setCards(cards(count, inUse), count, count);
        screen->switchToMe();
        return screen;
    }

    // Collects what the screen sends, so that tests can count messages by command number and read
    // their payloads.
    testsupport::CapturingSession capture;
    std::shared_ptr<MainCanvas> canvas;
};

// Twelve cards at five a page give two full pages and a third with cards 10 and 11, whose free
// slots hold -1. The third step forward must leave the page at 3.
TEST_F(RadarScreenTest, TwelveCardsFillThreePagesOfFive) {
    const auto screen = openWith(12);
    EXPECT_EQ(screen->pageCount, 3);
    EXPECT_EQ(screen->selectedSlot, 2);
    screen->stepPage(true);
    screen->stepPage(true);
    screen->stepPage(true);  // already on the last page
    EXPECT_EQ(screen->page, 3);
    EXPECT_EQ(RadarScreen::pageCardIds, (std::array<int32_t, 5>{10, 11, -1, -1, -1}));
    EXPECT_TRUE(GameScreen::hideHud);
}

// A step right from slot 4 lands on slot 0 of the next page, and a step left from slot 0 on slot 4
// of the previous one. At both ends nothing moves. Slot 4 of page 3 has no card, so an empty slot
// can hold the selection too.
TEST_F(RadarScreenTest, SteppingTheSelectionCrossesPagesOnlyWhereThereAreSome) {
    const struct {
        int page, slot;
        bool left;
        int toPage, toSlot;
    } cases[] = {
        {3, 4, false, 3, 4},  // last page keeps slot 4
        {1, 0, true, 1, 0},   // first page keeps slot 0
        {1, 4, false, 2, 0}, {2, 0, true, 1, 4}, {2, 2, false, 2, 3},
    };
    for (const auto& c : cases) {
        const auto screen = openWith(12);
        screen->page = c.page;
        // Assigning page leaves pageCardIds as they were, so fillPage loads the five ids before
        // the selection moves.
        screen->fillPage();
        screen->selectedSlot = c.slot;
        screen->stepSelection(c.left);
        EXPECT_EQ(screen->page, c.toPage) << c.page << "/" << c.slot;
        EXPECT_EQ(screen->selectedSlot, c.toSlot) << c.page << "/" << c.slot;
        // Page 2 starts at id (2 - 1) * 5 = 5, which shows that crossing a page also refilled the
        // ids.
        EXPECT_EQ(RadarScreen::pageCardIds[0], (c.toPage - 1) * 5);
    }
}

// act(0) switches from all cards to those in use, here 3 of 12, hence one page with two free
// slots.
TEST_F(RadarScreenTest, TheListModeShowsTheCardsInUse) {
    const auto screen = openWith(12, 3);
    screen->act(0);
    EXPECT_FALSE(RadarScreen::showAll);
    EXPECT_EQ(screen->pageCount, 1);
    EXPECT_EQ(RadarScreen::pageCardIds, (std::array<int32_t, 5>{0, 1, 2, -1, -1}));
    // A changed use state is carried into usedCards by refreshUsed, which takes it from three
    // cards to four.
    RadarScreen::allCards.at(5)->setUseState(1);
    RadarScreen::refreshUsed();
    EXPECT_EQ(RadarScreen::usedCards.size(), 4);
}

// Options are listed from level 0 upwards until a level has none, so the one for level 5 is
// dropped because level 4 is empty. Each option after the first gets a header with its level.
// Colour 1 marks an option in effect and 2 one that is not: at level 2 and in use, a, b and c are
// in effect and d, from level 3, is not. Without use just a is, and at card level 0 not even a.
TEST_F(RadarScreenTest, InfoTextColoursOptionsByLevelAndUseAndStopsAtAGap) {
    const std::vector<ItemOptionPtr> options{option("a", 0), option("b", 1), option("c", 2), option("d", 3),
                                             option("late", 5)};
    const std::string head = "\n|6|about\n--";
    // Wrapping has its own test: without the red font the bubble keeps the text's own lines, whatever
    // fonts an earlier test left loaded.
    struct FontAside {
        // The copy keeps the font alive, and the destructor puts it back even when the ASSERT in
        // the loop leaves the test early.
        FontPtr red = BitmapFont::tahoma_7_red;
        FontAside() { BitmapFont::tahoma_7_red.reset(); }
        ~FontAside() { BitmapFont::tahoma_7_red = red; }
    } aside;
    const std::string unlock = "\n|6|2|--Unlock--", use = "\n|6|2|--Equip Lv.";
    const struct {
        int8_t level, inUse;
        std::string text;
    } cases[] = {
        {0, 0, head + unlock + "\n|2|1|a" + use + "1--\n|2|1|b" + use + "2--\n|2|1|c" + use + "3--\n|2|1|d"},
        {2, 1, head + unlock + "\n|1|1|a" + use + "1--\n|1|1|b" + use + "2--\n|1|1|c" + use + "3--\n|2|1|d"},
        {2, 0, head + unlock + "\n|1|1|a" + use + "1--\n|2|1|b" + use + "2--\n|2|1|c" + use + "3--\n|2|1|d"},
    };
    for (const auto& c : cases) {
        const auto one = card(1, c.level, c.inUse, options);
        EXPECT_EQ(one->infoText(), c.text) << int(c.level) << "/" << int(c.inUse);
        ASSERT_NE(one->infoBubble, nullptr);
        // Joined with line breaks again, the bubble's lines must equal the text, so nothing was
        // wrapped or lost. The text opens with a line break, so the first line is empty.
        std::string joined;
        const auto& lines = one->infoBubble->lines;
        for (size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
        EXPECT_EQ(joined, c.text);
    }
    // Nothing applies from level 1: the level-2 option is not shown.
    EXPECT_EQ(card(1, 3, 1, {option("a", 0), option("c", 2)})->infoText(), head + unlock + "\n|1|1|a");
}

// The full bar is as high as the 40-pixel picture, so 5 of 10 gives 20. A maximum of 0 must give 0
// rather than a division by zero, and returning to it after 20 shows that no old height stays
// behind.
TEST_F(RadarScreenTest, ProgressWithoutAMaximumGivesAnEmptyBar) {
    DrawingCanvas drawing{400, 240, 1};
    drawing.writeResource("x1/radar/19", testsupport::pngOf(7, 40, [](int, int) { return 0xFFFFFFFFu; }));
    const auto screen = openWith(3);
    for (const auto& [progress, max, height] :
         {std::tuple{4, 0, 0}, std::tuple{5, 10, 20}, std::tuple{0, 0, 0}}) {
        // Card 2 sits in the slot selected on opening, so its progress is the one update works
        // with.
        RadarScreen::allCards.at(2)->setProgress(static_cast<int8_t>(progress), static_cast<int8_t>(max));
        screen->update();
        EXPECT_EQ(screen->progressHeight, height) << progress << "/" << max;
    }
}

// The payload is the byte 1 followed by the card's id as a short. With four cards slot 4 is empty,
// so the second act must send nothing and the count stays at one.
TEST_F(RadarScreenTest, UseSendsTheSelectedCardsId) {
    const auto screen = openWith(4);
    screen->update();
    screen->act(1);
    const auto sent = capture.withCommand(127);
    ASSERT_EQ(sent.size(), 1u);
    ByteReader reader(sent[0].payload);
    EXPECT_EQ(reader.readByte(), 1);
    EXPECT_EQ(reader.readShort(), 2);
    screen->selectedSlot = 4;  // empty
    screen->update();
    screen->act(1);
    EXPECT_EQ(capture.withCommand(127).size(), 1u);
}

// The steps add up to 0, 1000, 1600, 1700 and 3200 ms. The calls at 1000 and 1700 come 1000 and
// 100 ms after the last request, too early for a new one.
TEST_F(RadarScreenTest, AMonsterPreviewWithoutDataAsksAtMostEvery1500Ms) {
    testsupport::FakeClock clock;
    DrawingCanvas drawing{400, 240, 1};
    DrawContext g;
    Mob::templates = {std::make_shared<MobTemplate>()};
    auto one = std::make_shared<RadarCard>();
    one->setAll(1, 1, 0, 0, 0, 0, "m", "", nullptr, {});
    auto outside = std::make_shared<RadarCard>();
    // Index 7 lies outside the one-entry template list. Painting this card must send no request,
    // or the count below would exceed three.
    outside->setAll(2, 2, 0, 0, 0, 7, "x", "", nullptr, {});
    for (const int64_t step : {0, 1000, 600, 100, 1500}) {
        clock.advance(step);
        Mob::templates[0]->spriteSheet = nullptr;  // the data is still missing
        one->paintPreview(g, 50, 50);
        outside->paintPreview(g, 50, 50);
    }
    EXPECT_EQ(capture.withCommand(11).size(), 3u);  // at 0, 1600 and 3200 ms
    Mob::templates.clear();
}

TEST_F(RadarScreenTest, PageArrowsAndTheNotOwnedCoverArePainted) {
    DrawingCanvas drawing{400, 240, 1};
    drawing.writeResource("x1/radar/1", testsupport::pngOf(10, 10, [](int, int) { return kLeftArrow; }));
    drawing.writeResource("x1/radar/2", testsupport::pngOf(10, 10, [](int, int) { return kRightArrow; }));
    drawing.writeResource("x1/radar/5", testsupport::pngOf(28, 28, [](int, int) { return kCover; }));
    DrawContext g;
    const int px = RadarScreen::panelX(), py = RadarScreen::panelY();
    const auto rgb = [](uint32_t argb) { return argb & 0xFFFFFF; };

    // Page 2 of 3 has a neighbour on both sides, so both arrows are painted. Card 0 gives up its
    // level here and becomes the covered card once the in-use list puts it into slot 0.
    auto screen = openWith(12, 3);
    RadarScreen::allCards.at(0)->setCardLevel(0);
    screen->page = 2;
    screen->fillPage();
    screen->update();
    screen->paint(g);
    DrawingCanvas::save("radar-page2.png");
    EXPECT_EQ(DrawingCanvas::pixel(px + 36, py + 179), rgb(kLeftArrow));
    EXPECT_EQ(DrawingCanvas::pixel(px + 161, py + 179), rgb(kRightArrow));

    // Otherwise the arrow pixels of the first frame would still be there and fail the checks
    // below.
    drawing.clear();
    screen->act(0);  // the three cards in use: one page, no arrows
    screen->update();
    screen->paint(g);
    EXPECT_NE(DrawingCanvas::pixel(px + 36, py + 179), rgb(kLeftArrow));
    EXPECT_NE(DrawingCanvas::pixel(px + 161, py + 179), rgb(kRightArrow));
    // Card 0 is not owned and sits in slot 0, which is selected and lifted by 10 - bounce.
    const int lift = 10 - screen->bounce;
    // The 14 added to both coordinates aims at the middle of the 28 x 28 cover.
    EXPECT_EQ(DrawingCanvas::pixel(px + 25 + 14, py + 137 - lift + 14), rgb(kCover));
}

// Lit pixels of each row of the info box, from its top, on a zoom-2 frame.
std::vector<int> inkRows() {
    std::vector<int> rows;
    for (int y = RadarScreen::infoY() + 1; y < RadarScreen::infoY() + 1 + RadarScreen::infoHeight + 5; ++y) {
        int ink = 0;
        // A logical pixel covers 2 x 2 real ones at this zoom. Two on the diagonal are sampled,
        // and the pixel counts once if either is lit.
        for (int x = RadarScreen::infoX(); x < RadarScreen::infoX() + 120; ++x)
            ink += DrawingCanvas::pixel(2 * x, 2 * y) != 0 || DrawingCanvas::pixel(2 * x + 1, 2 * y + 1) != 0;
        rows.push_back(ink);
    }
    return rows;
}

TEST_F(RadarScreenTest, InfoLinesAreWrappedToTheBoxAndScrollWithIt) {
    DrawingCanvas drawing{800, 480, 2};
    BitmapFont::init();
    // The third card sits in the slot selected at first.
    ObjectList<RadarCard> list = cards(3);
    const auto shown = list.at(2);
    // The list holds this same card object, so the change reaches the screen through setCards. The
    // description is too long for the 112-pixel line limit checked below.
    shown->setAll(2, 3, 0, 0, 0, -1, "card", "a long description that cannot fit on one line of the box", nullptr,
                  {option("strength of every blow +10%", 0)});
    shown->setCardLevel(1);
    const auto screen = RadarScreen::getInstance();
    screen->setCards(list, 3, 3);
    screen->switchToMe();
    // Twenty updates give the info box time to reach its full height, and the rows compared later
    // rely on it being 80.
    for (int i = 0; i < 20; ++i) screen->update();
    ASSERT_EQ(RadarScreen::infoHeight, 80);

    const auto& bubble = shown->infoBubble;
    EXPECT_EQ(bubble->y, RadarScreen::infoY());
    // More lines in the bubble than the text's own breaks account for means that wrapping took
    // place.
    EXPECT_GT(bubble->lines.size(), GameMath::split(shown->infoText(), "\n", 0).size());
    for (const auto& line : bubble->lines) EXPECT_LE(BitmapFont::tahoma_7_red->getWidth(line), 112) << line;

    DrawContext g;
    screen->paint(g);
    DrawingCanvas::save("radar-info.png");
    const auto still = inkRows();
    drawing.clear();
    RadarScreen::infoScroll = 12;
    screen->paint(g);
    const auto scrolled = inkRows();
    // Keeps the comparison below from passing on blank rows. There, row 12 of the still frame must
    // turn up as row 0 of the scrolled one. Of the 85 rows the last compared is 78, at infoY + 79,
    // still inside the 80-pixel box.
    EXPECT_GT(std::count_if(still.begin(), still.end(), [](int ink) { return ink > 0; }), 12);
    // The lines move up by the scroll, row for row.
    for (size_t r = 12; r + 6 < still.size(); ++r) EXPECT_EQ(scrolled[r - 12], still[r]) << r;
    // The scroll is static and would otherwise shift the box in a later test.
    RadarScreen::infoScroll = 0;
}

// The 44-pixel strip holds four frames of 11. A fresh sparkle survives being painted at ticks 3
// and 9, but at tick 12 paintSparkles takes it out of the card's list, so painting changes the
// card.
TEST_F(RadarScreenTest, SparkleFramesFollowTheCanvasFrameCounter) {
    RadarScreen::sparkleStrip = std::make_shared<FrameStrip>(Picture::createImage(11, 44), 11, 11);
    struct Case {
        int32_t tick;
        size_t kept;
    };
    for (const Case c : {Case{3, 1}, Case{9, 1}, Case{12, 0}}) {
        const auto one = card(1);
        one->setProgress(4, 4);
        one->sparkles = {RadarCard::Sparkle{10, 10, 0, 0, -1}};
        MainCanvas::gameTick = c.tick;
        DrawContext g;
        one->paintSparkles(g, 0, 0);
        EXPECT_EQ(one->sparkles.size(), c.kept) << c.tick;
    }
    RadarScreen::sparkleStrip.reset();
}

}  // namespace

// Options from levels 0 and 1 give one equip header between them, naming level 1. It must be drawn
// as a single text call equal to the header, so the colour prefix that infoText puts before it may
// not be drawn.
TEST_F(RadarScreenTest, OptionHeadersNameTheEquipLevelInEachLanguage) {
    DrawingCanvas drawing{800, 480, 2};
    BitmapFont::init();
    struct Case {
        int8_t language;
        const char* header;
        const char* frame;
    };
    for (const Case c : {Case{1, "--Equip Lv.1--", "radar-equip-en.png"},
                         Case{0, "--Sử dụng Lv.1--", "radar-equip-vi.png"}}) {
        // Set before the cards are built and painted, so that the whole round works with one
        // language.
        TextTable::setLanguage(c.language);
        ObjectList<RadarCard> list = cards(3);
        const auto shown = list.at(2);
        shown->setAll(2, 3, 0, 0, 0, -1, "card", "about", nullptr, {option("a", 0), option("b", 1)});
        shown->setCardLevel(1);
        const auto screen = RadarScreen::getInstance();
        screen->setCards(list, 3, 3);
        screen->switchToMe();
        for (int i = 0; i < 20; ++i) screen->update();
        DrawContext g;
        drawing.clear();
        screen->paint(g);
        DrawingCanvas::save(c.frame);
        // The same frame is painted again to record its text calls, as pixels cannot easily tell
        // which words were drawn.
        testsupport::RecordingSurface recording;
        screen->paint(g);
        const auto texts = recording.callsOf(testsupport::RecordingSurface::Kind::Text);
        const auto drawn = [&](const auto& call) { return call.text == c.header; };
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), drawn)) << c.header;
    }
    TextTable::setLanguage(1);
}

// Key 13 is marked as pressed and left to the canvas's own update, so the path from key to screen
// change is covered as well. The play screen is obtained first, as it is the one to return to.
TEST_F(RadarScreenTest, TheRightSoftKeyGoesBackOverTheRunningPlayScreen) {
    const auto game = GameScreen::getInstance();
    ASSERT_TRUE(Char::getOwnCharacter());
    const auto screen = openWith(4);
    MainCanvas::isKeyPressed.at(13) = true;
    canvas->update();
    EXPECT_EQ(MainCanvas::currentScreen, game);
}
