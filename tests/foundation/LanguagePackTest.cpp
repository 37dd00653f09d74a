/*
 * Switches the static TextTable between language 0 (Vietnamese), 1 (English) and 2 (Indonesian)
 * and compares its entries with literal texts. Each test builds a list of cases that refer to
 * table entries, and a helper then sets the language and reads the entries through those
 * references. The table is shared by the whole process, so the fixture puts it back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TextTable.h"
#include "support/TextTableEntries.h"

using testsupport::TextTableEntries;

namespace {

// Each case names an entry, so a failure says which one reads wrong.
struct TextCase {
    const char* name;
    // Must stay a reference. The cases are built before the helper calls setLanguage, so a copy
    // would hold the text from before the switch. Copying the case into the vector keeps the
    // reference bound to the same table entry.
    const std::string& text;
    const char* expected;
};
struct ListCase {
    const char* name;
    // A reference for the same reason as in TextCase: the list is read only after the language is
    // set.
    const TextList& list;
    std::vector<std::string> expected;
};

class LanguagePackTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Texts loaded by one test would otherwise be seen by the next. The language is chosen
        // after the restore, so its entries are written last.
        TextTableEntries::restoreInitial();
        TextTable::setLanguage(1);
    }
    static void expectTexts(int8_t language, const std::vector<TextCase>& cases) {
        TextTable::setLanguage(language);
        // EXPECT lets the loop go on, so one run reports every entry that differs.
        for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
    }
    static void expectLists(int8_t language, const std::vector<ListCase>& cases) {
        TextTable::setLanguage(language);
        for (const ListCase& c : cases) {
            // The list may be absent, and the next line dereferences it, so the check has to stop
            // here. ASSERT returns from this helper only: the remaining lists are skipped, but the
            // calling test goes on.
            ASSERT_TRUE(c.list) << c.name;
            EXPECT_EQ(*c.list, c.expected) << c.name;
        }
    }
};

using TT = TextTable;

}  // namespace

TEST_F(LanguagePackTest, VietnameseEntriesReadAsTheScreensQuoteThem) {
    // The comparison is exact, including blanks at the ends and line breaks inside. " sang cấp "
    // has a blank on both sides and "Bạn học được " ends with one, so trimming the pack's texts
    // would fail here. The entries "back" and "close" have the same text, and only the case name
    // tells them apart in a failure.
    expectTexts(
        0,
        {
            {"guest warning", TT::loseGuestAccountText,
             "Bạn sẽ mất tài khoản đang chơi và không thể khôi phục được nếu đổi tài khoản khác, bạn "
             "có đồng ý không ?"},
            {"new character", TT::newCharacterText, "Tạo mới"},
            {"back", TT::backCaption, "Đóng"},
            {"character name", TT::characterNameText, "Tên nhân vật"},
            {"name too short", TT::characterNameShortText, "Tên nhân vật quá ngắn"},
            {"name too long", TT::characterNameLongText, "Tên nhân vật không được quá 15 kí tự"},
            {"zone", TT::zoneText, "Khu vực"},
            {"received", TT::receivedText, "Bạn nhận được"},
            {"million", TT::millionText, "Tr"},
            {"milliard", TT::milliardText, "Tỉ"},
            {"chat", TT::chatCaption, "Nói chuyện"},
            {"chat player", TT::chatPlayerCaption, "Chat player"},
            {"learnt", TT::learntText, "Bạn học được "},
            {"just upgraded", TT::justUpgradedText, "Bạn vừa nâng cấp "},
            {"to", TT::toText, " sang cấp "},
            {"skill not learnt", TT::skillNotLearnt, "Chiêu đánh hiện tại của bạn chưa nâng cấp độ"},
            {"out of beans", TT::outOfBeans, "Đã hết đậu thần. Cậu hãy về thu hoạch thêm"},
            {"not enough KI", TT::notEnoughKi, "Không đủ KI để sử dụng"},
            {"speed up", TT::speedUpText, "Tăng tốc"},
            {"go to future", TT::goToFutureText, "Bạn có đến tương lai ngay bây giờ với giá 1 ngọc không ?"},
            {"what to buy", TT::whatToBuyText, "Cậu muốn mua gì?"},
            {"what to learn", TT::whatToLearnText, "Con muốn học gì?"},
            {"slot place", TT::slotPlace, "Vào ô\nthứ "},
            {"equip", TT::equipText, "Sử dụng"},
            {"upgrading", TT::upgradingText, "Đang nâng cấp"},
            {"can harvest", TT::canHarvestText, "Có thể thu hoạch"},
            {"lucky number title", TT::luckyNumberTitle, "Con số may mắn"},
            {"enter", TT::enterText, "Đi vào"},
            {"clear", TT::clearCaption, "Xóa"},
            {"close", TT::closeCaption, "Đóng"},
            {"select", TT::selectCaption, "Chọn"},
            {"ok", TT::okCaption, "OK"},
        });
    // List order is part of the check. The key slots run from 1 to 9 and then 0, so index 9
    // belongs to key 0.
    expectLists(
        0, {
               {"key slots",
                TT::keySlotNames,
                {"Vào\nphím 1", "Vào\nphím 2", "Vào\nphím 3", "Vào\nphím 4", "Vào\nphím 5", "Vào\nphím 6",
                 "Vào\nphím 7", "Vào\nphím 8", "Vào\nphím 9", "Vào\nphím 0"}},
               {"death menu", TT::deathMenu, {"Kiệt sức", "Chờ", "Về nhà", "Hồi sinh\nngay\n(1 ngọc)"}},
               {"row labels", TT::characterInfoLabels, {"", "Dân tộc: ", "Tóc: "}},
           });
}

TEST_F(LanguagePackTest, IndonesianEntriesReadAsTheScreensQuoteThem) {
    // "mil" and "bil" are the same in the English pack, so these two cases cannot tell the packs
    // apart; entries such as "Tutup" and "Pilih" can.
    expectTexts(2, {
                       {"million", TT::millionText, "mil"},
                       {"milliard", TT::milliardText, "bil"},
                       {"chat", TT::chatCaption, "Chat"},
                       {"chat player", TT::chatPlayerCaption, "Chat dengan pemain"},
                       {"clear", TT::clearCaption, "Clear"},
                       {"close", TT::closeCaption, "Tutup"},
                       {"select", TT::selectCaption, "Pilih"},
                       {"ok", TT::okCaption, "OK"},
                       {"upgrading", TT::upgradingText, "Sedang mengupgrade"},
                   });
}

TEST_F(LanguagePackTest, EnglishEntriesReadAsTheScreensQuoteThem) {
    // "Equip" and "Into\nplace " differ from the Vietnamese texts, so they show that the switch to
    // language 1 replaced those entries.
    expectTexts(1, {
                       {"equip", TT::equipText, "Equip"},
                       {"million", TT::millionText, "mil"},
                       {"milliard", TT::milliardText, "bil"},
                       {"chat", TT::chatCaption, "Chat"},
                       {"chat player", TT::chatPlayerCaption, "Chat player"},
                       {"clear", TT::clearCaption, "Clear"},
                       {"slot place", TT::slotPlace, "Into\nplace "},
                   });
}
