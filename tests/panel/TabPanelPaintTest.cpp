/*
 * Checks what a panel puts on the screen, either by searching a record of draw calls or by reading
 * pixels back. The fixture tests open a panel kind with its slide already ended, paint it once and
 * look for expected fills, texts and pictures in that one paint. The other tests bring up their
 * own host or go through the login road, where ticks move the slide and handle taps and keys. The
 * main panel, the right panel, the shared pictures and the icon store are static, so a test sees
 * what was set before it and has to arrange that state before it opens or paints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/PartTemplate.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/TextTable.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "platform/SdlSurface.h"
#include "platform/Texture.h"
#include "play/GameScreen.h"
#include "support/DrawingCanvas.h"
#include "support/HeadlessHost.h"
#include "support/MapRoad.h"
#include "support/RecordingSurface.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

using testsupport::DrawingCanvas;
using testsupport::RecordingSurface;
using paneltest::drawsOf;
using paneltest::hasFill;
using paneltest::hasText;

namespace {

using Kind = RecordingSurface::Kind;

// Gives the tests an open panel whose paint can be inspected. The host is declared first, so it is
// constructed before the other members and destroyed after them.
class TabPanelPaintTest : public ::testing::Test {
  protected:
    // The host warms up before the panel and the character are fetched. The name "Tavi" and the
    // gold text "12" are the strings that later checks look for, and the two pictures stand in
    // static slots that the paint code reads.
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        me->name = "Tavi";
        me->goldText = "12";
        TabPanel::goldImage = Picture::createImage(8, 8);
        Mob::hpBarPicture = Picture::createImage(9, 12);
    }
    // Static slots outlive the fixture, so they are emptied here. A right panel left in panel2
    // would change the title of kinds 2 and 12 in a later test.
    void TearDown() override {
        MainCanvas::panel2.reset();
        TabPanel::goldImage.reset();
        Mob::hpBarPicture.reset();
    }
    // Jumps straight to the end of the slide by copying the target into slideX after show().
    // Without that copy the panel would be painted mid-slide, where its close button is missing.
    void open(int32_t kind) {
        panel->kind = kind;
        panel->setPosition(0);
        panel->show();
        panel->slideX = panel->slideTargetX;
    }
    // Clears the record first, so checks see this paint alone and draw counts such as 1u stay
    // exact when a test paints several times.
    void paint() {
        surface.clear();
        DrawContext g;
        panel->paint(g);
    }

    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
    RecordingSurface surface;
};

}  // namespace

TEST_F(TabPanelPaintTest, FrameHasBoxHeaderAndMoneyBarExceptOnTradeReceiving) {
    struct Case {
        int32_t kind, tab;
        bool moneyBar;
    };
    // Kind 13 appears twice to show that the tab decides too: tab 1 has the money bar and tab 2
    // has none.
    for (const Case& c : {Case{0, 1, true}, Case{9, 0, true}, Case{13, 1, true}, Case{13, 2, false}}) {
        open(c.kind);
        panel->currentTab = c.tab;
        paint();
        EXPECT_TRUE(hasFill(surface, 0x664400, 0, 0, 176, 1)) << c.kind;
        EXPECT_TRUE(hasFill(surface, 0x664400, 0, MainCanvas::h - 1, 176, 1)) << c.kind;
        EXPECT_TRUE(hasFill(surface, 0x987B55, 0, 0, 174, 50)) << c.kind;
        // The bar is 14 high and starts at h - 15, so it covers rows h - 15 to h - 2 and leaves
        // row h - 1 to the bottom outline.
        EXPECT_EQ(hasFill(surface, 0xB49F84, 1, MainCanvas::h - 15, 174, 14), c.moneyBar) << c.kind << c.tab;
        EXPECT_EQ(hasText(surface, "12"), c.moneyBar) << c.kind;
    }
}

// The box and the header were three fills stacked over the whole panel; each pixel is now filled about
// once.
TEST_F(TabPanelPaintTest, TheBoxAndHeaderFillThePanelAboutOnce) {
    for (const int32_t kind : {0, 9, 22}) {
        open(kind);
        paint();
        const float zoom = static_cast<float>(DrawContext::zoomLevel);
        float filled = 0;
        for (const auto& call : surface.callsOf(Kind::Fill)) {
            const int32_t rgb = DrawContext::toRgb(call.color);
            // The header colour counts at height 50 alone, so smaller fills in the same colour
            // inside the panel do not add to the sum.
            const bool header = rgb == 0x987B55 && call.rect.h == 50 * zoom;
            if (rgb == 0x664400 || rgb == 0xDAC9B4 || header)
                filled += call.rect.w * call.rect.h / (zoom * zoom);
        }
        const auto area = static_cast<float>(panel->panelW * panel->panelH);
        // The lower bound catches a box that leaves part of the panel unfilled, the upper one a
        // box stacked on another. For a panel of 176 by 300 the area is 52800, so the sum may run
        // from 52800 to 58080.
        EXPECT_GE(filled, area) << kind;
        EXPECT_LE(filled, 1.1f * area) << kind;
    }
}

TEST_F(TabPanelPaintTest, TitleKindsShowTheirTitleAndNeverAnEmptyTab) {
    struct Case {
        int32_t kind;
        bool rightPanel;
        std::string title;
    };
    for (const Case& c : {Case{9, false, "Achievement quest"}, Case{3, false, "Select zone"},
                          Case{2, true, "Chest"}, Case{12, true, "Upgrade"}, Case{2, false, "Chest"}}) {
        // The right panel has to stand in panel2 before the main panel opens and paints, since its
        // presence decides whether kinds 2 and 12 have a title.
        if (c.rightPanel) MainCanvas::panel2 = std::make_shared<TabPanel>();
        open(c.kind);
        paint();
        // Kinds 9 and 3 have a title on their own, while 2 and 12 need the right panel. For the
        // last case, kind 2 without one, this gives false || false, so no title is expected.
        EXPECT_EQ(panel->hasTitle(), c.rightPanel || (c.kind != 2 && c.kind != 12)) << c.kind;
        // Kind 2 without a right panel shows the tab buttons with their labels.
        EXPECT_TRUE(hasText(surface, c.title)) << c.kind;
        // The last case follows one with a right panel and must start without it.
        MainCanvas::panel2.reset();
    }
}

TEST_F(TabPanelPaintTest, CloseButtonOnlyOnceTheSlideEnds) {
    open(9);
    panel->closeButton->image = Picture::createImage(10, 10);
    paint();
    EXPECT_EQ(drawsOf(surface, panel->closeButton->image), 1u);
    // Any slideX away from the target counts as sliding. The same picture that was drawn once a
    // moment ago must now be absent, so the missing draw comes from the slide and not from a
    // missing image.
    panel->slideX = 40;
    paint();
    EXPECT_EQ(drawsOf(surface, panel->closeButton->image), 0u);
}

TEST_F(TabPanelPaintTest, ScrollArrowsFollowTheScroll) {
    open(9);
    panel->rowCount = 30;
    panel->scrollMaxY = 300;
    struct Case {
        int32_t scrollY;
        size_t arrows;
    };
    // One arrow shows at 0 and 24, both show from 25 on, and one is left at 300, which equals
    // scrollMaxY. The pair 24 and 25 pins the threshold.
    for (const Case& c : {Case{0, 1}, Case{24, 1}, Case{25, 2}, Case{300, 1}}) {
        panel->scrollY = c.scrollY;
        surface.clear();
        DrawContext g;
        // Calls the arrow painter directly, so nothing else the panel paints with the same picture
        // can enter the count.
        panel->paintScrollArrows(g);
        EXPECT_EQ(drawsOf(surface, Mob::hpBarPicture), c.arrows) << c.scrollY;
    }
    // With no scroll range there is nowhere to go, so neither arrow may show, even though rowCount
    // is still 30.
    panel->scrollMaxY = 0;
    panel->scrollY = 0;
    surface.clear();
    DrawContext g;
    panel->paintScrollArrows(g);
    EXPECT_EQ(drawsOf(surface, Mob::hpBarPicture), 0u);
}

TEST_F(TabPanelPaintTest, SummaryLinesFollowTheKind) {
    // These values are the source of the expected lines "HP: 5 / 9" and "Top 7" below, and must be
    // set before the panel opens.
    me->hp = 5, me->maxHp = 9, me->topRank = 7;
    struct Case {
        int32_t kind, tab;
        std::string line;
    };
    for (const Case& c : {Case{0, 1, "HP: 5 / 9"}, Case{0, 2, "Top 7"}, Case{9, 0, "Tavi"},
                          Case{20, 0, "Character: Tavi"}, Case{13, 0, "Select item"}}) {
        open(c.kind);
        panel->currentTab = c.tab;
        paint();
        EXPECT_TRUE(hasText(surface, c.line)) << c.kind << "/" << c.tab;
    }
    // A planet index outside the name table leaves the planet line empty.
    TileMap::planetId = 9;
    open(4);
    paint();
    EXPECT_TRUE(hasText(surface, TextTable::questPlaceText + ": "));
    // The planet index is static, so it goes back to a valid value for the tests that follow.
    TileMap::planetId = 0;
}

TEST_F(TabPanelPaintTest, NameIconFlagPutsItsIconBeforeTheName) {
    // Makes 5428 slots so that 5427, the id of the icon, is the last valid index.
    SmallImageStore::images.assign(5428, nullptr);
    const auto icon = Picture::createImage(6, 6);
    SmallImageStore::setImage(5427, icon);
    open(9);
    // Flag 2 shows that being nonzero is not enough: the icon belongs to the value 1. The panel
    // stays open through the loop, so the flag is read at each paint.
    for (const int8_t flag : {0, 2, 1}) {
        GameScreen::nameMarkFlag = flag;
        paint();
        // The cast prints the flag as a number; an int8_t streamed as it is would come out as a
        // character.
        EXPECT_EQ(drawsOf(surface, icon), flag == 1 ? 1u : 0u) << int(flag);
        // The marked name is drawn with seven leading spaces, and that exact text must be missing
        // when the icon is.
        EXPECT_EQ(hasText(surface, "       Tavi"), flag == 1) << int(flag);
        EXPECT_TRUE(hasText(surface, flag == 1 ? "       Tavi" : "Tavi")) << int(flag);
    }
}

TEST_F(TabPanelPaintTest, InfoPopupSitsBesideThePanelAndScrollsWhenTall) {
    open(9);
    auto popup = std::make_shared<NpcTextBubble>();
    panel->layoutInfoPopup(popup, "one\ntwo\nthree");
    EXPECT_EQ(popup->width, 180);
    EXPECT_EQ(popup->x, 3);
    // The height is 12 for a line plus 18 around them, so three lines give 3 * 12 + 18 = 54.
    EXPECT_EQ(popup->height, static_cast<int32_t>(popup->lines.size()) * 12 + 18);
    std::string tall;
    // Eighty lines would need 80 * 12 + 18 = 978, more than the room the popup gets, so its height
    // stops at the screen height less 80 and the rest is reached by scrolling.
    for (int i = 0; i < 80; ++i) tall += "line\n";
    panel->layoutInfoPopup(popup, tall);
    EXPECT_EQ(popup->height, MainCanvas::h - 80);
    EXPECT_GT(popup->maxScroll, 0);
    EXPECT_TRUE(popup->scrollable);
}

// After the login road over the loopback server, the play screen opens the main kind, which slides in,
// switches tabs by tap and key and slides out.
TEST(TabPanelRoad, MainKindOpensSwitchesTabsAndSlidesOut) {
    testsupport::DispatchClient client;
    testsupport::MapRoad road{client};
    ASSERT_TRUE(road.run());
    const auto panel = MainCanvas::panel;
    ASSERT_TRUE(GameScreen::instance);
    GameScreen::instance->openMainPanel();
    EXPECT_TRUE(panel->isShow);
    EXPECT_EQ(panel->kind, 0);
    // Straight after opening, the panel is still away from its resting place at 0; the 20 ticks
    // that follow bring it in.
    EXPECT_GT(panel->slideX, 0);
    road.tick(20);
    EXPECT_EQ(panel->slideX, 0);
    // The point lies 5 into the second tab, one tab width past the start, so index 1 is expected.
    // The tap takes effect in the tick after the release.
    MainCanvas::pointerPressed(panel->tabStartX + panel->tabWidth + 5, 60);
    MainCanvas::pointerReleased(panel->tabStartX + panel->tabWidth + 5, 60);
    road.tick(1);
    EXPECT_EQ(panel->currentTab, 1);
    // The key is set as a flag that the next tick picks up, which moves the tab from 1 to 2.
    MainCanvas::isKeyPressed[24] = true;  // right
    road.tick(1);
    EXPECT_EQ(panel->currentTab, 2);

    DrawingCanvas drawing{MainCanvas::w, MainCanvas::h, 1};
    DrawContext g;
    drawing.clear();
    panel->paint(g);
    DrawingCanvas::save("panel-main.png");
    EXPECT_EQ(DrawingCanvas::pixel(100, 20), 0x987B55u);
    // Row h - 5 lies within the money bar, which covers rows h - 15 to h - 2.
    EXPECT_EQ(DrawingCanvas::pixel(100, MainCanvas::h - 5), 0xB49F84u);

    panel->closeOrBack();
    // The panel has to slide out before isShow falls, so the check waits 30 ticks after the close.
    road.tick(30);
    EXPECT_FALSE(panel->isShow);
}

namespace {
// Pictures and translucent fills over the whole screen, as a crowded map paints them.
void paintCrowd(DrawContext& g, const std::vector<PicturePtr>& pictures) {
    g.setColor(0x305030);
    g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
    // The positions come from fixed multipliers and not from a random source, so two calls paint
    // the same crowd and their frames can be compared. Draw 3, for example, uses picture 3 % 4 = 3
    // at (111, 159) when there are four pictures and the screen is larger than that.
    for (int i = 0; i < 400; ++i)
        g.drawImage(pictures[static_cast<size_t>(i) % pictures.size()], (i * 37) % MainCanvas::w,
                    (i * 53) % MainCanvas::h, DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    for (int i = 0; i < 40; ++i)
        g.fillRectColor((i * 61) % MainCanvas::w, (i * 29) % MainCanvas::h, 30, 12, 0, 0);
}

// Reads the frame row by row, so the pixel at (x, y) sits at index y * width + x, and two frames
// of equal size compare with a plain ==.
std::vector<uint32_t> screenPixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < platform::Host::screenHeight(); ++y)
        for (int x = 0; x < platform::Host::screenWidth(); ++x)
            pixels.push_back(platform::Host::framePixel(x, y));
    return pixels;
}
}  // namespace

// The open panel over the crowded map, sent as one held frame that leaves out what the panel hides,
// against the same frame drawn draw by draw over the stacked box the panel used to paint.
TEST(TabPanelFrame, OpenPanelOverACrowdedMapShowsWhatTheStackedBoxShowed) {
    testsupport::HeadlessHost host;
    host.warmUp();
    const auto panel = MainCanvas::panel;
    ASSERT_TRUE(panel);
    Char::getOwnCharacter()->name = "Tavi";
    // Repeats by hand what the fixture's open() does, since this test has its own host and no
    // fixture.
    panel->kind = 0;
    panel->setPosition(0);
    panel->show();
    panel->slideX = panel->slideTargetX;
    std::vector<PicturePtr> pictures;
    // The sizes grow from 12 by 10 to 24 by 16, to mix different shapes. Odd pictures are opaque.
    // Even ones take their alpha from the column, (x * 20) % 256, which is 0 at x = 0, 240 at x =
    // 12 and 4 at x = 13, so blending is tested as well.
    for (int k = 0; k < 4; ++k) {
        auto picture = Picture::createImage(12 + 4 * k, 10 + 2 * k);
        for (int y = 0; y < picture->texture->height(); ++y)
            for (int x = 0; x < picture->texture->width(); ++x)
                picture->texture->setPixel(x, y,
                                           static_cast<uint32_t>(k % 2 ? 255 : (x * 20) % 256) << 24 |
                                               static_cast<uint32_t>(0x4080C0 + k * 0x203010 + x * 3));
        picture->texture->apply();
        pictures.push_back(picture);
    }
    auto& surface = platform::SdlSurface::instance();
    // The counter runs on across frames, so the start value is kept and the difference taken
    // later.
    const int64_t dropped = surface.droppedDraws();
    // From here until finishRecordedFrame the draws are held, which lets those hidden by the panel
    // be left out. The inner block ends the DrawContext before the frame is finished.
    surface.beginRecordedFrame();
    {
        DrawContext g;
        paintCrowd(g, pictures);
        panel->paint(g);
    }
    ASSERT_TRUE(surface.finishRecordedFrame(true));
    // The crowd makes 1 + 400 + 40 = 441 draws, so more than 50 dropped means that a real share of
    // them was left out.
    EXPECT_GT(surface.droppedDraws() - dropped, 50) << "the map under the panel is left out";
    // The pixels must be copied now, because the second frame below replaces them.
    const std::vector<uint32_t> held = screenPixels();
    const int zoom = DrawContext::zoomLevel;
    // The outline, and the inner fill in the column the header leaves and below the header.
    EXPECT_EQ(platform::Host::framePixel(0, 300 * zoom / 2), 0x664400u);
    // The header covers columns 0 to 173. In a panel 176 wide, column 174 therefore shows the
    // inner fill and column 175 the outline.
    EXPECT_EQ(platform::Host::framePixel((panel->panelW - 2) * zoom, 10 * zoom), 0xDAC9B4u);
    EXPECT_EQ(platform::Host::framePixel(170 * zoom, 3 * zoom), 0x987B55u);

    surface.beginFrame();
    {
        DrawContext g;
        paintCrowd(g, pictures);
        // Goes between the crowd and the panel, so any pixel the panel leaves open would show the
        // box here and the map in the held frame, and the comparison would fail.
        UiSkin::paintPlainBox(panel->panelX, panel->panelY, panel->panelW, panel->panelH, g);
        panel->paint(g);
    }
    EXPECT_EQ(held, screenPixels());
    // The panel is static and would otherwise still be open when the next test starts.
    MainCanvas::panel->isShow = false;
}

// After the login road over the loopback server, a tap on the main kind's close button closes it.
TEST(TabPanelRoad, CloseButtonTapClosesThePanel) {
    testsupport::DispatchClient client;
    testsupport::MapRoad road{client};
    ASSERT_TRUE(road.run());
    const auto panel = MainCanvas::panel;
    ASSERT_TRUE(GameScreen::instance);
    GameScreen::instance->openMainPanel();
    road.tick(25);
    ASSERT_TRUE(panel->isShow);
    // The close button is drawn once the slide has ended, so the tap waits until the panel stands
    // at its target.
    ASSERT_EQ(panel->slideX, panel->slideTargetX);
    const int32_t x = panel->closeButton->x + 5, y = panel->closeButton->y + 5;
    MainCanvas::pointerPressed(x, y);
    // A tick between press and release lets the panel handle them in separate updates.
    road.tick(1);
    MainCanvas::pointerReleased(x, y);
    road.tick(30);
    EXPECT_FALSE(panel->isShow);
}

// A right panel paints inside its own place: its title over its own list, its box up to the screen's edge.
TEST(TabPanelFrame, RightPanelTitleAndBoxStayInsideItsPlace) {
    testsupport::HeadlessHost host;
    host.warmUp();
    DrawingCanvas drawing{512, 300, 1};
    const auto main = MainCanvas::panel;
    ASSERT_GT(TabPanel::panelWidth * 2, 0);
    // Opening the chest also fills panel2, here with an inventory panel, which is the one under
    // test.
    main->showChest();
    const auto right = MainCanvas::panel2;
    ASSERT_TRUE(right);
    ASSERT_EQ(right->kind, TabPanel::PANEL_INVENTORY);
    right->slideX = right->slideTargetX;
    DrawContext g;
    drawing.clear();
    right->paint(g);
    DrawingCanvas::save("panel-right-title.png");
    const int32_t left = right->panelX;
    // The panel is 176 wide and ends at the canvas edge, so it starts at 512 - 176 = 336.
    EXPECT_EQ(left, 512 - 176);
    // Nothing of the right panel lands left of it, the title row included.
    for (int32_t y = 0; y < 300; ++y)
        for (int32_t x = 0; x < left; ++x) ASSERT_EQ(DrawingCanvas::pixel(x, y), 0u) << x << "," << y;
    // Both outer borders show.
    EXPECT_EQ(DrawingCanvas::pixel(left, 150), 0x664400u);
    EXPECT_EQ(DrawingCanvas::pixel(511, 150), 0x664400u);
    // The title is drawn over the list's centre, between the header and the separator.
    int32_t lowest = 512, highest = -1;
    // The scan keeps off the header above, the separator below and the borders at both sides. What
    // differs from the inner fill there is the title, whose leftmost and rightmost columns give
    // its middle.
    for (int32_t y = 52; y < 78; ++y)
        for (int32_t x = left + 2; x < 510; ++x)
            if (DrawingCanvas::pixel(x, y) != 0xDAC9B4u)
                lowest = std::min(lowest, x), highest = std::max(highest, x);
    ASSERT_GE(highest, lowest) << "no title";
    // A tolerance of 3 allows for rounding and for glyphs that do not fill their full width.
    EXPECT_NEAR((lowest + highest) / 2, right->listX + right->listW / 2, 3);
    MainCanvas::panel2.reset();
}

// The popup's icon point carries the item's icon, a figure or a character, and the item's arrow with its
// difference to the worn item.
TEST_F(TabPanelPaintTest, InfoPopupPaintsItsIconFigureAndComparison) {
    // Ids 200 to 203 are used below, so 300 slots are enough.
    SmallImageStore::images.assign(300, nullptr);
    const auto icon = Picture::createImage(6, 6);
    SmallImageStore::setImage(200, icon);
    std::vector<PicturePtr> partPictures;
    GameScreen::partTemplates.assign(13, nullptr);
    // Builds the figure from templates 10, 11 and 12 with types 0, 2 and 1. The image row comes
    // from the pose table, so the picture sits where pose 0 looks it up, and ids 201 to 203 tell
    // the three draws apart.
    for (int32_t i = 0; i < 3; ++i) {
        auto part = std::make_shared<PartTemplate>(i == 0 ? 0 : i == 1 ? 2 : 1);
        const auto row = Char::poseTable[0][static_cast<size_t>(i)][0];
        // The row is used as an index for writing just below, so the list has to be longer than
        // it.
        ASSERT_TRUE(part->images && static_cast<int32_t>(part->images->size()) > row);
        (*part->images)[static_cast<size_t>(row)] = PartImage{static_cast<int16_t>(201 + i), 1, 2};
        partPictures.push_back(Picture::createImage(4, 4));
        SmallImageStore::setImage(201 + i, partPictures.back());
        GameScreen::partTemplates[static_cast<size_t>(10 + i)] = part;
    }
    TabPanel::upArrow = Picture::createImage(5, 5);
    TabPanel::downArrow = Picture::createImage(5, 6);
    open(9);
    auto popup = std::make_shared<NpcTextBubble>();
    panel->layoutInfoPopup(popup, "Sword");
    panel->infoPopup = popup;
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    struct Case {
        std::string label;
        bool parts;
        int32_t compare;
        int8_t type;
        size_t up, down, figure;
        std::string difference;
    };
    // A compare of 5 gives the up arrow with "5", and -3 the down arrow with "3", without its
    // sign. Both -1 and 0 give no arrow, so -1 does not mean one worse. Type 5 shows none even
    // with a compare of 5.
    for (const Case& c :
         {Case{"icon", false, 0, 0, 0, 0, 0, ""}, Case{"better", false, 5, 0, 1, 0, 0, "5"},
          Case{"worse", false, -3, 0, 0, 1, 0, "3"}, Case{"not comparable", false, -1, 0, 0, 0, 0, ""},
          Case{"type 5", false, 5, 5, 0, 0, 0, ""}, Case{"figure", true, 0, 0, 0, 0, 3, ""}}) {
        paneltest::ItemSpec spec;
        spec.type = c.type;
        panel->infoItem = paneltest::makeItem(spec);
        panel->infoItem->compare = c.compare;
        // The icon id stays set for the figure case too, so the expected count of 0 there proves
        // that the parts take the icon's place.
        panel->infoIconId = 200;
        panel->infoParts = c.parts ? std::vector<int32_t>{10, 11, 12} : std::vector<int32_t>{};
        paint();
        size_t figure = 0;
        for (const auto& p : partPictures) figure += drawsOf(surface, p);
        EXPECT_EQ(figure, c.figure) << c.label;
        EXPECT_EQ(drawsOf(surface, icon), c.parts ? 0u : 1u) << c.label;
        EXPECT_EQ(drawsOf(surface, TabPanel::upArrow), c.up) << c.label;
        EXPECT_EQ(drawsOf(surface, TabPanel::downArrow), c.down) << c.label;
        if (!c.difference.empty()) {
            EXPECT_TRUE(hasText(surface, c.difference)) << c.label;
        }
        // The figure case draws no icon, so there is no position to check.
        if (c.parts) continue;
        // The icon is centred on the popup's icon point.
        for (const auto& call : surface.calls) {
            if (call.texture != icon->texture.get()) continue;
            // The record holds pixels while the popup is placed in panel units, hence the zoom.
            // With popup->x at 3 the centre is 16, or 32 pixels at zoom 2.
            EXPECT_EQ(call.rect.x + call.rect.w / 2, static_cast<float>(popup->x + 13) * zoom) << c.label;
            EXPECT_EQ(call.rect.y + call.rect.h / 2, static_cast<float>(popup->y + 11) * zoom) << c.label;
        }
    }
    // The panel, the templates and the arrows are shared static state, so they are emptied for the
    // tests that follow.
    panel->infoPopup.reset();
    panel->infoItem.reset();
    panel->infoParts.clear();
    GameScreen::partTemplates.clear();
    TabPanel::upArrow.reset();
    TabPanel::downArrow.reset();
}

// While the lucky draw runs, the main panel paints the draw alone: neither panel paints a popup or its close
// button.
TEST_F(TabPanelPaintTest, LuckyDrawHidesThePopupsAndCloseButtonsOfBothPanels) {
    open(12);
    const auto right = std::make_shared<TabPanel>();
    MainCanvas::panel2 = right;
    right->kind = TabPanel::PANEL_INVENTORY;
    // Position 1 places this panel as the right one, whereas open() uses 0 for the main panel.
    right->setPosition(1);
    right->show();
    right->slideX = right->slideTargetX;
    // Both panels get a button picture and a popup, so each has something to hide and a count of 0
    // means more than an unset image.
    for (const auto& p : {panel, right}) {
        p->closeButton->image = Picture::createImage(10, 10);
        p->infoPopup = std::make_shared<NpcTextBubble>();
        panel->layoutInfoPopup(p->infoPopup, "Sword");
    }
    // The draw runs at 0 and is idle at -1. The state is set on the main panel alone, yet the
    // right panel has to hide its parts as well.
    panel->spinState = 0;
    for (const auto& p : {panel, right}) {
        surface.clear();
        DrawContext g;
        p->paint(g);
        EXPECT_EQ(drawsOf(surface, p->closeButton->image), 0u) << p->isMainPanel();
        EXPECT_FALSE(hasText(surface, "Sword")) << p->isMainPanel();
    }
    // The same popup and button come back once the draw is idle, which shows that the draw was
    // what hid them.
    panel->spinState = -1;
    paint();
    EXPECT_EQ(drawsOf(surface, panel->closeButton->image), 1u);
    EXPECT_TRUE(hasText(surface, "Sword"));
    panel->infoPopup.reset();
}

// The trade hints wrap to the room right of the avatar, so none runs past the panel's edge.
TEST_F(TabPanelPaintTest, TradeHintsWrapInsideThePanel) {
    open(TabPanel::PANEL_TRADE);
    panel->currentTab = 0;
    paint();
    const auto zoom = static_cast<float>(DrawContext::zoomLevel);
    std::string shown;
    for (const auto& call : surface.callsOf(Kind::Text)) {
        const auto placed = paneltest::placedText(surface, call.text);
        // Keeps texts in the top 50 rows from x = 55 on, which is the room right of the avatar.
        // Other texts on the panel have their own limits.
        if (!placed || placed->rect.y >= 50 * zoom || placed->rect.x < 55 * zoom) continue;
        // The hints are left-aligned from x = 60.
        const float right =
            placed->rect.x + static_cast<float>(BitmapFont::tahoma_7_yellow->getWidth(call.text)) * zoom;
        EXPECT_LE(right, static_cast<float>(panel->listX + panel->listW) * zoom) << call.text;
        // The added space keeps the last word of one line apart from the first word of the next.
        shown += call.text + " ";
    }
    // Without this check the test would pass with no hint drawn at all. The words are looked up
    // one by one, because a line break may fall between any two of them.
    for (const std::string word : {"Wait", "opponent", "lock", "transaction"})
        EXPECT_NE(shown.find(word), std::string::npos) << word;
}
