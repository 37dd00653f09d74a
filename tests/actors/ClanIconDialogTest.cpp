/*
 * Runs the clan icon chooser on a headless host, feeding it real key events and capturing what it
 * sends. The offered icons live in the static ClanImage::requested and the chosen row in static
 * indices, so both outlast a dialog and are reset before each test. Keys move the row, Select
 * turns the row into a message, and updates carry the box in and out.
 */
#include <gtest/gtest.h>

#include "actors/Char.h"
#include "actors/ClanIconDialog.h"
#include "actors/ClanImage.h"
#include "app/MainCanvas.h"
#include "support/CapturingSession.h"
#include "support/HeadlessHost.h"

using platform::Key;

namespace {

// The chooser on the headless host as the client sets itself up (a touch canvas on a desktop), with keys
// pressed on the host's keyboard.
class ClanIconDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.warmUp();
        MainCanvas::w = 480;
        MainCanvas::h = 320;
        ClanIconDialog::selectedIndex = ClanIconDialog::shownIndex = 0;
        ClanIconDialog::clanName = "Rong Vang";
        Char::clearOwnCharacter();
        offer(3);
    }
    void TearDown() override {
        ClanImage::requested.clear();
        Char::clearOwnCharacter();
        MainCanvas::clearKeyPressed();
    }
    static void offer(int32_t n) {
        // The list is replaced, not extended, so ids run from 40 in row order: row 1 is icon 41.
        // With n = 0 it ends up empty.
        ClanImage::requested.clear();
        for (int32_t i = 0; i < n; ++i) {
            auto entry = std::make_shared<ClanImage>();
            entry->id = 40 + i;
            entry->name = "Icon " + std::to_string(i);
            entry->idImage = {static_cast<int16_t>(900 + i)};
            ClanImage::requested.push_back(entry);
        }
    }
    void press(platform::Key key) {
        host.keyDown(key);
        host.keyUp(key);
        // The key is already up again when updateKey runs, so the dialog acts on a remembered
        // press and not on a key being held.
        dialog->updateKey();
    }
    testsupport::HeadlessHost host;
    std::shared_ptr<ClanIconDialog> dialog = std::make_shared<ClanIconDialog>();
    testsupport::CapturingSession session;
};

}  // namespace

TEST_F(ClanIconDialogTest, BoxSitsInTheMiddleAndSlidesInFromTheLeft) {
    struct Case {
        int32_t w, h, x, y;
    };
    // The box is 170 wide and centred: (480 - 170) / 2 = 155 and (320 - 170) / 2 = 75. The right
    // button ends flush with the box, at 155 + 170 - 68 = 257 for the first case.
    for (const Case& c : {Case{480, 320, 155, 75}, Case{320, 200, 75, 5}}) {
        MainCanvas::w = c.w;
        MainCanvas::h = c.h;
        dialog->show();
        EXPECT_EQ(std::make_pair(dialog->x, dialog->y), std::make_pair(c.x, c.y)) << c.w;
        EXPECT_EQ(ClanIconDialog::slideX, c.x);
        EXPECT_EQ(std::make_pair(dialog->left->x, dialog->left->y), std::make_pair(c.x, c.y + 175));
        EXPECT_EQ(dialog->right->x, c.x + 170 - 68);
    }
    for (int i = 0; i < 20; ++i) dialog->update();
    EXPECT_EQ(ClanIconDialog::slideX, 0);
    EXPECT_TRUE(ClanIconDialog::isShown);

    dialog->close();
    for (int i = 0; i < 20; ++i) dialog->update();
    EXPECT_FALSE(ClanIconDialog::isShown);
}

TEST_F(ClanIconDialogTest, UpAndDownWrapAroundTheList) {
    dialog->show();
    press(Key::Up);  // up from the first row
    EXPECT_EQ(ClanIconDialog::shownIndex, 2);
    dialog->updateKey();  // the next tick keeps the row
    EXPECT_EQ(ClanIconDialog::shownIndex, 2);
    press(Key::Down);  // down from the last row
    EXPECT_EQ(ClanIconDialog::shownIndex, 0);
    press(Key::Down);
    EXPECT_EQ(ClanIconDialog::shownIndex, 1);
}

TEST_F(ClanIconDialogTest, SelectCreatesTheClanOrChangesItsIcon) {
    dialog->show();
    dialog->perform(ClanIconDialog::ACTION_SELECT, nullptr);  // right after opening: the first icon
    Char::getOwnCharacter()->clan = std::make_shared<ClanInfo>();
    press(Key::Down);
    dialog->perform(ClanIconDialog::ACTION_SELECT, nullptr);
    const auto sent = session.withCommand(-46);
    ASSERT_EQ(sent.size(), 2u);
    // Without a clan the message starts with 2, then icon 40, then the name behind a two-byte
    // length, 0 and 9 for the nine letters of "Rong Vang". With a clan it starts with 4 and
    // carries icon 41, and the length bytes are both 0.
    EXPECT_EQ(sent[0].payload,
              (std::vector<int8_t>{2, 40, 0, 9, 'R', 'o', 'n', 'g', ' ', 'V', 'a', 'n', 'g'}));
    EXPECT_EQ(sent[1].payload, (std::vector<int8_t>{4, 41, 0, 0}));
    EXPECT_EQ(ClanIconDialog::targetX, dialog->x + dialog->w);  // sliding out
}

TEST_F(ClanIconDialogTest, EmptyListIgnoresKeysAndSelect) {
    offer(0);
    ClanIconDialog::shownIndex = 2;  // left from an earlier, longer list
    dialog->show();
    press(Key::Up);
    press(Key::Down);
    dialog->perform(ClanIconDialog::ACTION_SELECT, nullptr);
    press(Key::F1);  // the Select soft key
    EXPECT_TRUE(session.withCommand(-46).empty());
    EXPECT_EQ(ClanIconDialog::targetX, 0);  // not closed
}
