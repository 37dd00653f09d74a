/*
 * Tests the character creation screen without a server: requests are captured in memory, and
 * touches and keys are simulated by setting the canvas's input fields before updateKey. The
 * fixture writes three small preview maps with their item tables, which the screen loads on
 * opening into a store with one slot per race. Choosing a race or another hair style copies a
 * preview from that store into the current map, so the tests read the map's size and tiles to see
 * which preview was loaded. Files and graphics settings must therefore be changed before open().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "app/AppTestSupport.h"
#include "app/CommandMenu.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/ByteReader.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "support/CapturingSession.h"
#include "support/TempFolder.h"
#include "world/BackgroundItem.h"
#include "world/CreateCharacterScreen.h"
#include "world/MapTables.h"
#include "world/TileMap.h"

namespace {

// Encodes each value as two bytes, high byte first: 258 becomes 1, 2. Bits above the sixteenth are
// dropped.
std::vector<uint8_t> shortBytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) {
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>(v & 0xFF));
    }
    return out;
}

class CreateCharacterScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = apptest::makeBareCanvas();
        MainCanvas::menu = std::make_shared<CommandMenu>();
        // The language is chosen before any test reads a text, since the tests compare dialogs
        // with the table's current strings.
        TextTable::setLanguage(1);
        serverSelect = std::make_shared<ServerSelectScreen>();
        MainCanvas::serverSelectScreen = serverSelect;
        // Template 5 is the one item type the tables can resolve; its image id 7 is what the
        // loaded items are recognised by.
        auto tree = std::make_shared<BackgroundItem>();
        tree->templateId = 5;
        tree->imageId = 7;
        tree->layer = 1;
        TileMap::backgroundItemTemplates.add(tree);
        for (int id = 39; id <= 41; ++id) {
            const int w = id - 35;  // 4, 5, 6 cells wide
            std::vector<uint8_t> map{static_cast<uint8_t>(w), 2};
            // Each cell holds the map's own id, so the tiles alone tell which preview was copied.
            for (int c = 0; c < w * 2; ++c) map.push_back(static_cast<uint8_t>(id));
            writeFile("mymap/" + std::to_string(id), map);
            // One known template and one unknown, which is skipped.
            writeFile("mymap/mapTable" + std::to_string(id), shortBytes({2, 5, 1, 2, 99, 3, 4}));
        }
    }
    void TearDown() override { testsupport::HeadlessHost::resetClientState(); }

    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const auto file = folders.res() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Opens the screen and then empties the capture, so that a test sees just the messages sent by
    // its own actions.
    std::shared_ptr<CreateCharacterScreen> open() {
        const auto screen = CreateCharacterScreen::getInstance();
        screen->switchToMe();
        capture.clear();
        return screen;
    }
    // Leaves a finished touch for the next updateKey to consume; nothing happens until that call.
    static void release(int x, int y) {
        MainCanvas::px = x;
        MainCanvas::py = y;
        MainCanvas::isPointerJustRelease = true;
    }
    // at() throws for a key index outside the array instead of writing past it.
    static void press(int key) { MainCanvas::isKeyPressed.at(static_cast<size_t>(key)) = true; }

    testsupport::TempAppFolders folders;
    std::shared_ptr<MainCanvas> canvas;
    std::shared_ptr<ServerSelectScreen> serverSelect;
    testsupport::CapturingSession capture;
};

TEST_F(CreateCharacterScreenTest, NamesAreCountedInCharactersBeforeAnythingIsSent) {
    struct Case {
        std::string name;
        std::string dialog;  // empty: the request goes
    };
    // The accepted lengths are 5 to 15, so the cases sit on both sides of each limit: 4 and 16 are
    // refused, 5 and 15 pass. An empty name has a message of its own, not the one for short names.
    const Case cases[] = {
        {"", TextTable::noCharacterNameText},
        {"abcd", TextTable::characterNameShortText},
        {"ĐạiHà", ""},  // 5 characters, more bytes
        {"abcdefghijklmno", ""},
        {"abcdefghijklmnop", TextTable::characterNameLongText},
        {"ĐĐĐĐĐĐĐĐĐĐĐĐĐĐĐ", ""},  // 15 characters, 30 bytes
    };
    EXPECT_TRUE(open()->isWorldMap());  // the canvas's age mark stands lower over it
    for (const auto& c : cases) {
        const auto screen = open();
        // Closes the dialog of the previous case, which could otherwise be taken for the answer to
        // this one.
        MainCanvas::endDialog();
        // Set after open(), so that nothing done while opening can replace the choice.
        CreateCharacterScreen::race = 2;
        CreateCharacterScreen::hairChoice = 1;
        CreateCharacterScreen::nameField->setText(c.name);
        screen->perform(CreateCharacterScreen::ACTION_CREATE, nullptr);
        const auto sent = capture.withCommand(-28);
        if (!c.dialog.empty()) {
            EXPECT_EQ(apptest::dialogText(), c.dialog) << c.name;
            EXPECT_TRUE(sent.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.name;
        ByteReader reader(sent[0].payload);
        EXPECT_EQ(reader.readByte(), 2);
        EXPECT_EQ(reader.readUTF(), c.name);
        EXPECT_EQ(reader.readByte(), 2);
        EXPECT_EQ(reader.readByte(), 27);  // hair style 1 of race 2
    }
}

// Offsets are measured from the middle of the canvas, with one race per column. The last pixels
// matter most: 116 and 117 to the right both give race 2, so a touch at the edge never yields a
// fourth race, which would have no preview.
TEST_F(CreateCharacterScreenTest, TouchingTheRaceRowChoosesByColumn) {
    const int w = MainCanvas::w;
    const struct {
        int x;
        int race;
    } cases[] = {{w / 2 + 50, 2},  {w / 2 - 117, 0}, {w / 2 + 116, 2},
                 {w / 2 + 117, 2}, {w / 2 - 40, 0},  {w / 2, 1}};
    for (const auto& c : cases) {
        const auto screen = open();
        release(c.x, 100);  // the race row on a wide canvas, below the name box
        screen->updateKey();
        EXPECT_EQ(CreateCharacterScreen::focusRow, 1) << c.x;
        EXPECT_EQ(CreateCharacterScreen::race, c.race) << c.x;
        // Checks that the preview followed the touch, not just the race number.
        EXPECT_EQ(TileMap::tileSetId, CreateCharacterScreen::previewBgIds[c.race] + 1) << c.x;
    }
}

TEST_F(CreateCharacterScreenTest, LeftOnTheRaceRowWrapsAndLoadsThatPreview) {
    const auto screen = open();
    CreateCharacterScreen::race = 0;
    // Left changes the race only while its row has the focus; stepping down from 0 wraps to 2.
    CreateCharacterScreen::focusRow = 1;
    press(23);
    screen->updateKey();
    EXPECT_EQ(CreateCharacterScreen::race, 2);
    // Race 2 uses map 39 + 2 = 41, whose width is 41 - 35 = 6, hence 12 cells over two rows. The
    // tile set number is the background id plus 1: 8 gives 9.
    EXPECT_EQ(TileMap::width, 6);  // map 41
    EXPECT_EQ(TileMap::height, 2);
    EXPECT_EQ(TileMap::tiles, std::vector<int32_t>(12, 41));
    EXPECT_EQ(TileMap::tileSetId, 9);
    EXPECT_EQ(MainCanvas::currentBgId, 8);
    EXPECT_EQ(TileMap::pixelWidth(), 6 * 24);
    EXPECT_EQ(TileMap::pixelHeight(), 2 * 24);
}

TEST_F(CreateCharacterScreenTest, TouchingTheChosenHairStyleDoesNotReloadThePreview) {
    const auto screen = open();
    CreateCharacterScreen::hairChoice = 1;
    // The emptied tiles serve as a marker: they stay empty as long as no preview is copied.
    TileMap::tiles.clear();  // a reload would copy the preview again
    // The hair row lies at y 130, below the race row at 100. The middle column is style 1, already
    // chosen, so the touch moves the focus and nothing else.
    release(MainCanvas::w / 2, 130);
    screen->updateKey();
    EXPECT_EQ(CreateCharacterScreen::focusRow, 2);
    EXPECT_TRUE(TileMap::tiles.empty());
    // The right column is style 2, a real change, so the tiles must be filled again.
    release(MainCanvas::w / 2 + 100, 130);
    screen->updateKey();
    EXPECT_EQ(CreateCharacterScreen::hairChoice, 2);
    EXPECT_FALSE(TileMap::tiles.empty());
}

TEST_F(CreateCharacterScreenTest, PreviewStoreReadsMapsAndTablesSkippingUnknownItems) {
    open();
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(MapTables::widths[r], static_cast<int32_t>(r) + 4);
        EXPECT_EQ(MapTables::pixelHeights[r], 48);
        // Each table announces two items, but template 99 is unknown, which leaves one.
        ASSERT_EQ(MapTables::backgroundItems[r].size(), 1) << r;
        const auto item = MapTables::backgroundItems[r].at(0);
        // Table positions are in cells: column 1 and row 2 become 24 and 48 px.
        EXPECT_EQ(item->x, 24);
        EXPECT_EQ(item->y, 48);
        EXPECT_EQ(item->imageId, 7);
    }
    EXPECT_TRUE(TileMap::backgroundItems.size() == 0);  // the preview's items stay in the store
}

TEST_F(CreateCharacterScreenTest, AShortTableStopsTheLoadingAtThatFile) {
    // Replaces the table written in SetUp with one that announces 3 items but holds a single
    // record.
    writeFile("mymap/mapTable40", shortBytes({3, 5, 1, 2}));
    open();
    EXPECT_EQ(MapTables::backgroundItems[0].size(), 1);
    EXPECT_EQ(MapTables::backgroundItems[1].size(), 1);  // read before the cut
    // The third table is intact on disk, yet its slot stays empty because loading ended at the
    // second.
    EXPECT_TRUE(MapTables::backgroundItems[2].size() == 0);
}

TEST_F(CreateCharacterScreenTest, AMissingPreviewMapStillReadsTheTables) {
    // Unlike a table that is cut short, a map file that is absent does not end the loading: all
    // three tables still fill their slots.
    std::filesystem::remove(folders.res() / "mymap/40");
    open();
    EXPECT_EQ(MapTables::widths[0], 4);
    for (size_t r = 0; r < 3; ++r) EXPECT_EQ(MapTables::backgroundItems[r].size(), 1) << r;
}

TEST_F(CreateCharacterScreenTest, LowGraphicsReadsNoPreviewAndStillOpens) {
    MainCanvas::isLowGraphic = true;
    // Puts an old map in place, so the empty tiles and zero sizes below prove that opening cleared
    // it.
    TileMap::tiles = {1, 2, 3};
    TileMap::width = 3;
    TileMap::height = 1;
    const auto screen = open();
    EXPECT_EQ(MainCanvas::currentScreen, screen);
    EXPECT_EQ(MapTables::widths[0], 0);
    EXPECT_TRUE(MapTables::backgroundItems[0].size() == 0);
    EXPECT_TRUE(TileMap::tiles.empty());
    EXPECT_EQ(TileMap::width, 0);
    EXPECT_EQ(TileMap::height, 0);
    // The loading flag must be down even though no preview was read.
    EXPECT_FALSE(Char::isLoadingMap);
}

TEST_F(CreateCharacterScreenTest, BackWithAGuestAccountAsksFirst) {
    auto login = std::make_shared<LoginScreen>();
    MainCanvas::loginScreen = login;
    for (const int answer :
         {CreateCharacterScreen::ACTION_CANCEL_BACK, CreateCharacterScreen::ACTION_CONFIRM_BACK}) {
        // The flag is set anew in each round, so the second answer does not depend on what the
        // first one left behind.
        login->guestLogin = true;
        const auto screen = open();
        screen->perform(CreateCharacterScreen::ACTION_BACK, nullptr);
        EXPECT_EQ(apptest::dialogText(), TextTable::loseGuestAccountText);
        EXPECT_EQ(MainCanvas::currentScreen, screen);
        screen->perform(answer, nullptr);
        EXPECT_EQ(MainCanvas::currentDialog, nullptr);
        const bool confirmed = answer == CreateCharacterScreen::ACTION_CONFIRM_BACK;
        // Both answers close the dialog, but only confirming leaves for the server selection
        // screen.
        EXPECT_EQ(MainCanvas::currentScreen == serverSelect, confirmed);
    }
    // Without a guest account there is nothing to lose, so the same command leaves at once and no
    // dialog appears.
    login->guestLogin = false;
    const auto screen = open();
    screen->perform(CreateCharacterScreen::ACTION_BACK, nullptr);
    EXPECT_EQ(MainCanvas::currentDialog, nullptr);
    EXPECT_EQ(MainCanvas::currentScreen, serverSelect);
}

}  // namespace
