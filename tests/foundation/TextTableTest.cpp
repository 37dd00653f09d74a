/*
 * Checks that setLanguage fills the shared text table from one of three language packs, along with
 * the logo and web address, and that the panel rows are built from those texts. TextTableEntries
 * walks the entries as single texts, lists and grids, so whole-table checks need not name them.
 * The table, client type, zoom and character settings are static and outlive a test. The packs and
 * row builders read such settings while they run, so these have to be set before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Task.h"
#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "panel/TabPanel.h"
#include "support/TextTableEntries.h"

using testsupport::TextTableEntries;

namespace {
class TextTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TextTableEntries::restoreInitial();
        // Records image paths, which is how the tests see that a language change loaded its logo.
        MainCanvas::onLoadImage = [this](const std::string& path) { loaded.push_back(path); };
    }
    void TearDown() override {
        // The hook captures this fixture and must not outlive it.
        MainCanvas::onLoadImage = nullptr;
        // Has to come before setLanguage, because client type 7 would put the dragon names into
        // the table left for later tests.
        SysUtil::clientType = 4;
        TextTableEntries::restoreInitial();
        TextTable::setLanguage(1);
    }
    std::vector<std::string> loaded;
};

// The hex escape ends at the letter u, which is not a hex digit, so the mark is the byte 1
// followed by a word.
const std::string kPoison = "\x01unset";

// Every entry holds a mark no pack writes, so an entry the pack skips keeps it.
void poisonEveryEntry() {
    TextTableEntries::visit([](std::string& t) { t = kPoison; },
                            [](TextList& l) { l = makeTexts({kPoison}); },
                            [](TextGrid& g) { g = makeGrid({{kPoison}}); });
}

// Gives the texts by value in a fixed order: single texts, lists, then grids. Comparing the
// handles in a snapshot instead tells whether they are the same objects, so the tests use both.
std::vector<std::string> flatten(const TextTableEntries::Snapshot& s) {
    std::vector<std::string> all = s.texts;
    for (const auto& l : s.lists) all.insert(all.end(), l->begin(), l->end());
    for (const auto& g : s.grids)
        for (const auto& row : *g) all.insert(all.end(), row.begin(), row.end());
    return all;
}
}  // namespace

TEST_F(TextTableTest, BeforeTheFirstFillEveryTextIsEmpty) {
    const auto& initial = TextTableEntries::initial();
    // These totals depend on the entries that TextTableEntries walks, so giving it one more text
    // changes them.
    EXPECT_EQ(initial.texts.size(), 410u);
    EXPECT_EQ(initial.lists.size(), 28u);
    EXPECT_EQ(initial.grids.size(), 5u);
    // The quest-direction list alone starts with one blank.
    TextTableEntries::restore(initial);
    EXPECT_EQ(*TextTable::questDirectionTexts, (std::vector<std::string>{" ", "", "", ""}));
    for (const auto& text : flatten(initial)) EXPECT_TRUE(text.empty() || text == " ") << text;
    EXPECT_EQ(TextTable::language, 0);
}

TEST_F(TextTableTest, EachLanguageSetsItsTextsLogoAndWebAddress) {
    struct Case {
        int8_t code;
        const char* connectFail;
        const char* logIn;
        const char* logInShort;
        // The Vietnamese word for free is split over two lines, while the other packs leave the
        // second line empty.
        const char* free1;
        const char* free2;
        const char* logo;
        const char* web;
    };
    const Case cases[] = {
        {0, "Máy chủ tắt hoặc mất sóng", "Đăng nhập", "Đ.Nhập", "Miễn", "phí", "/mainImage/logo1.png",
         TextTable::kVietnameseWebAddress},
        {1, "Connect fail, please try again", "Log in", "Log in", "Free", "", "/mainImage/logo1E.png",
         TextTable::kEnglishWebAddress},
        {2, "Koneksi gagal, harap coba kembali", "Masuk", "Masuk", "Gratis", "", "/mainImage/logo1E.png",
         TextTable::kIndonesianWebAddress},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the later comparison proves exactly one image load per
        // language change.
        loaded.clear();
        TextTable::setLanguage(c.code);
        EXPECT_EQ(TextTable::language, c.code);
        EXPECT_EQ(TextTable::connectFailText, c.connectFail);
        EXPECT_EQ(TextTable::logInText, c.logIn);
        EXPECT_EQ(TextTable::logInShortText, c.logInShort);
        EXPECT_EQ(TextTable::freeFirstLineText, c.free1);
        EXPECT_EQ(TextTable::freeSecondLineText, c.free2);
        EXPECT_EQ(loaded, std::vector<std::string>{c.logo});
        EXPECT_EQ(ServerSelectScreen::webAddress, c.web);
    }
    // Any other code is only stored.
    const auto before = TextTableEntries::take();
    const auto logo = LoginScreen::logo;
    loaded.clear();
    TextTable::setLanguage(3);
    EXPECT_EQ(TextTable::language, 3);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(LoginScreen::logo, logo);
    // Still the address of the last case in the loop, as code 3 selects no pack.
    EXPECT_EQ(ServerSelectScreen::webAddress, TextTable::kIndonesianWebAddress);
    EXPECT_EQ(flatten(TextTableEntries::take()), flatten(before));
    // Compares list handles, not texts, so even a refill with equal texts would fail here.
    EXPECT_EQ(TextTableEntries::take().lists, before.lists);
}

TEST_F(TextTableTest, EveryPackAssignsEveryEntry) {
    for (const int8_t code : {0, 1, 2}) {
        // Marked again for every language; otherwise a text written by the previous pack would
        // hide an entry that this one leaves out.
        poisonEveryEntry();
        TextTable::setLanguage(code);
        for (const auto& text : flatten(TextTableEntries::take())) EXPECT_NE(text, kPoison) << int{code};
    }
    // The lucky-number line is Indonesian too, never left over from another pack.
    TextTable::setLanguage(1);
    TextTable::setLanguage(2);
    EXPECT_EQ(TextTable::wonLuckyNumberText, "Selamat, kamu memenangkan angka keberuntungan");
}

TEST_F(TextTableTest, ASecondFillGivesNewListsWithTheSameTexts) {
    TextTable::setLanguage(0);
    const auto first = TextTableEntries::take();
    TextTable::setLanguage(0);
    const auto second = TextTableEntries::take();
    EXPECT_EQ(flatten(first), flatten(second));
    // The texts are equal, so these comparisons show that a fill makes new list objects instead of
    // writing into the earlier ones.
    for (size_t i = 0; i < first.lists.size(); ++i) EXPECT_NE(first.lists[i], second.lists[i]) << i;
    for (size_t i = 0; i < first.grids.size(); ++i) EXPECT_NE(first.grids[i], second.grids[i]) << i;
}

TEST_F(TextTableTest, ListLengthsFollowTheLanguage) {
    struct Case {
        int8_t code;
        size_t questTexts, hints, sloganLines;
    };
    // The lengths differ between packs, so code that uses these lists must go by their size: hint
    // index 13 exists only in Indonesian.
    for (const Case c : {Case{0, 4, 13, 2}, Case{1, 4, 13, 1}, Case{2, 5, 17, 1}}) {
        TextTable::setLanguage(c.code);
        EXPECT_EQ(TextTable::questDirectionTexts->size(), c.questTexts) << int{c.code};
        EXPECT_EQ(TextTable::hintTexts->size(), c.hints) << int{c.code};
        EXPECT_EQ(TextTable::sloganCaption->size(), c.sloganLines) << int{c.code};
        // The slogan and icon captions are held to the same line count in a language: two in
        // Vietnamese, one in the others.
        EXPECT_EQ(TextTable::iconCaption->size(), c.sloganLines) << int{c.code};
        EXPECT_EQ(TextTable::playerMenuTexts->size(), 10u);
        EXPECT_EQ(TextTable::keySlotNames->size(), 10u);
        EXPECT_EQ(TextTable::onScreenSlotNames->size(), 10u);
        for (const auto& hint : *TextTable::hintTexts) EXPECT_FALSE(hint.empty());
    }
}

TEST_F(TextTableTest, ClientTypeSevenNamesThePlanetsAfterDragonsInVietnameseAndEnglishOnly) {
    TextTable::setLanguage(1);
    // Copies the strings, as the next setLanguage puts another list behind this name.
    const auto ordinaryNames = *TextTable::planetMasterNames;
    // Takes effect at the next fill, so it is set before setLanguage.
    SysUtil::clientType = 7;
    TextTable::setLanguage(0);
    EXPECT_EQ(*TextTable::planetNames, (std::vector<std::string>{"Rồng đất", "Rồng xanh", "Rồng đỏ"}));
    EXPECT_NE(*TextTable::planetMasterNames, ordinaryNames);
    TextTable::setLanguage(1);
    EXPECT_EQ(*TextTable::planetNames,
              (std::vector<std::string>{"Earth dragon", "Green dragon", "Red dragon"}));
    EXPECT_NE(*TextTable::planetMasterNames, ordinaryNames);
    TextTable::setLanguage(2);
    EXPECT_EQ(TextTable::planetNames->front(), "Bumi");
    // The Indonesian pack ignores client type 7, and its master names equal the ordinary English
    // ones taken above.
    EXPECT_EQ(*TextTable::planetMasterNames, ordinaryNames);
}

TEST_F(TextTableTest, PanelTextsFollowTheSettingsAndTheGuestAccount) {
    const auto me = Char::getOwnCharacter();
    ASSERT_NE(me, nullptr);
    struct Case {
        int8_t code;
        bool disciple, guest;
        int16_t task;
        size_t rows;
        const char* last;
    };
    // The base is 9 rows. A disciple adds one, and a guest adds the register row at the end at
    // task 2 but not at task 1: disciple and guest give 9 + 1 + 1 = 11, while the guest at task 1
    // stays at 9.
    const Case cases[] = {
        {1, false, false, 5, 9, "Change account"},
        {1, true, false, 5, 10, "Change account"},
        {1, false, true, 2, 10, "Register to protect account"},
        {0, true, true, 2, 11, "Đăng ký để bảo vệ tài khoản"},
        {2, false, true, 1, 9, "Pilih akun"},
    };
    auto login = std::make_shared<LoginScreen>();
    MainCanvas::loginScreen = login;
    for (const Case& c : cases) {
        TextTable::setLanguage(c.code);
        me->hasDisciple = c.disciple;
        me->task = std::make_shared<Task>(c.task, 0, "", "", std::vector<std::optional<std::string>>{},
                                          std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{});
        login->guestLogin = c.guest;
        SoundEffects::buildMenuOptionTexts();
        ASSERT_EQ(TabPanel::functionTexts.size(), c.rows) << int{c.code};
        EXPECT_EQ(TabPanel::functionTexts.back(), c.last);
        EXPECT_EQ(TabPanel::functionTexts.front(), TextTable::collectionBookText);
    }
    // Without a login screen there is no guest.
    MainCanvas::loginScreen.reset();
    // loginScreen is null here, so the builder has to test it before reading guestLogin.
    SoundEffects::buildMenuOptionTexts();
    EXPECT_EQ(TabPanel::functionTexts.size(), 9u);

    // The desktop's screen row names the size a restart would give: big below zoom 2.
    const int32_t zoom = DrawContext::zoomLevel;
    DrawContext::zoomLevel = 2;
    TextTable::setLanguage(0);
    // Rows name what choosing them would do, not the present state: with hatId -1 the first row
    // offers to show accessories, and with the aura painted the second offers to turn it off.
    me->hatId = -1;
    Char::isPaintAura = true;
    MainCanvas::isPlaySound = false;
    SoundEffects::buildSettingTexts();
    EXPECT_EQ(TabPanel::optionTexts, (std::vector<std::string>{"Hiện phụ kiện", "Tắt hào quang đặc biệt",
                                                               "Bật âm thanh", "Màn hình nhỏ"}));
    me->hatId = 3;
    Char::isPaintAura = false;
    MainCanvas::isPlaySound = true;
    TextTable::setLanguage(1);
    SoundEffects::buildSettingTexts();
    EXPECT_EQ(TabPanel::optionTexts, (std::vector<std::string>{"Hide accessories", "Turn on special aura",
                                                               "Turn off sound", "Small screen"}));
    DrawContext::zoomLevel = 1;
    SoundEffects::buildSettingTexts();
    EXPECT_EQ(TabPanel::optionTexts.at(3), "Big screen");
    // The zoom, the aura flag and the own character outlive the test, and the fixture does not
    // reset them, so they are put back by hand.
    DrawContext::zoomLevel = zoom;
    me->hatId = -1;
    me->hasDisciple = false;
    me->task.reset();
    Char::isPaintAura = true;
}
