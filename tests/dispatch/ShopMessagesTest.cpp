/*
 * Checks how shop messages (command -44) fill the character's shop tabs and lay out one or two
 * panels, and how the item question (command -43) is answered. Helpers write rows whose fields
 * depend on the shop kind, since a field too many or too few would shift all that follows. The
 * layout cases run the same message shape on wide and narrow canvases with a recorder noting panel
 * calls. The row tests look at the items read from the message.
 */
#include <gtest/gtest.h>

#include "actors/ActorState.h"
#include "app/MessageDialog.h"
#include "dispatch/PanelMessagesState.h"
#include "foundation/TextTable.h"
#include "support/CapturingSession.h"
#include "support/DispatchClient.h"
#include "support/MessageBuilder.h"
#include "support/PanelRecorder.h"

using actortest::ActorState;
using actortest::registerTemplate;
using testsupport::MessageBuilder;
using testsupport::PanelRecorder;
using Titles = TabPanel::TabCaptions;

namespace {

// A shop row of a kind without extras: template, no options, marker, preview flag.
void writePlainRow(MessageBuilder& m, int16_t templateId, int32_t preview = 0) {
    m.writeShort(templateId);
    // A template id of -1 is an empty slot and ends the row; further bytes would be taken for the
    // start of the next row.
    if (templateId == -1) return;
    m.writeByte(0).writeByte(0).writeByte(preview);
}

// Tab titles of a shop: one row per tab; kind 0 rows carry two prices.
MessageBuilder shopMessage(int32_t kind, const std::vector<std::string>& titles) {
    MessageBuilder m(-44);
    m.writeByte(kind).writeByte(static_cast<int32_t>(titles.size()));
    for (const auto& title : titles) {
        m.writeUTF(title);
        // Kind 2 has one more byte between the title and the row count.
        if (kind == 2) m.writeByte(3);
        m.writeByte(1).writeShort(5);
        if (kind == 0) m.writeInt(100).writeInt(7);
        // Kind 2 puts 16 bytes here, between the template id and the options, where kind 0 has two
        // ints.
        if (kind == 2) m.writeShort(9).writeInt(1).writeInt(2).writeByte(4).writeInt(6).writeByte(1);
        // Common end of a row: no options, marker 1, preview flag 0.
        m.writeByte(0).writeByte(1).writeByte(0);
    }
    return m;
}

struct LayoutCase {
    const char* name;
    bool narrow;  // a canvas not wider than two panels
    int32_t kind;
    std::vector<std::string> sent;
    Titles shown;             // the bag title is appended on a narrow canvas
    int32_t secondKind;  // the second panel's kind; -1 when none opens
};

class ShopLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ShopLayoutTest, OpensTheShopWithItsTitlesAndTheSecondPanel) {
    const LayoutCase& c = GetParam();
    testsupport::DispatchClient client;
    ActorState state;
    dispatchtest::PanelMessagesState panelState;
    // Cleared first, so that on a narrow canvas a null second panel means that the message opened
    // none.
    MainCanvas::panel2.reset();
    // The desktop start-up takes a window of 720 or 1024 px, a canvas of 360 or 512; a phone-sized one
    // of 320 stands in for the narrow screens the layout also serves.
    if (c.narrow) MainCanvas::w = 320;
    // Guards the case itself: if the panel width changed so that 320 held more than two panels,
    // the narrow cases would no longer test a narrow canvas.
    ASSERT_EQ(MainCanvas::w > 2 * TabPanel::panelWidth, !c.narrow);
    // The rows use template 5; with an unregistered template the shop panel would stay closed.
    registerTemplate(5, 1);
    PanelRecorder recorder;
    testsupport::deliver(shopMessage(c.kind, c.sent).build());

    const auto& panel = MainCanvas::panel;
    Titles shown = c.shown;
    if (c.narrow) {
        // The bag caption needs exactly two lines, as it is compared as one more tab after the
        // shop's own: {"A","B"}, {"C",""}, then the bag.
        ASSERT_EQ(TextTable::inventoryCaption->size(), 2u);
        EXPECT_FALSE(TextTable::inventoryCaption->at(0).empty());
        shown.push_back(*TextTable::inventoryCaption);
    }
    EXPECT_EQ(panel->kindTabNames[1], shown);
    EXPECT_EQ(panel->kind, TabPanel::PANEL_SHOP);
    EXPECT_EQ(panel->shopType, c.kind);
    // The position must be set before the panel is shown, and each happens once.
    EXPECT_EQ(recorder.on(panel.get()), (std::vector<std::string>{"setPosition 0", "show"}));
    // Counts the tabs sent, not the titles shown: the case with six tabs stores six although four
    // titles appear.
    EXPECT_EQ(Char::getOwnCharacter()->shopTabs.size(), c.sent.size());
    if (c.narrow) {
        EXPECT_EQ(MainCanvas::panel2, nullptr);
        return;
    }
    ASSERT_TRUE(MainCanvas::panel2);
    EXPECT_EQ(MainCanvas::panel2->kind, c.secondKind);
    EXPECT_EQ(MainCanvas::panel2->side, 1);
    EXPECT_EQ(recorder.on(MainCanvas::panel2.get()), (std::vector<std::string>{"setPosition 1", "show"}));
}

// A title is split at its line feed into two caption lines: "A\nB" gives "A" and "B", "C" leaves
// the second line empty, and two line feeds leave both empty. Of six tabs the first four get
// titles. The case name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShopLayoutTest,
    ::testing::Values(
        LayoutCase{"TwoTabs", false, 0, {"A\nB", "C"}, {{"A", "B"}, {"C", ""}}, TabPanel::PANEL_INVENTORY},
        LayoutCase{"TwoTabsNarrow", true, 0, {"A\nB", "C"}, {{"A", "B"}, {"C", ""}}, -1},
        LayoutCase{"TwoLineFeeds", false, 0, {"A\nB\nC"}, {{"", ""}}, TabPanel::PANEL_INVENTORY},
        LayoutCase{"ConsignSixTabs", false, 2, {"a", "b", "c", "d", "e", "f"},
                   {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}, TabPanel::PANEL_CONSIGN}),
    [](const auto& info) { return std::string(info.param.name); });

class ShopRowsTest : public ::testing::Test {
  protected:
    testsupport::DispatchClient client;
    ActorState state;
    dispatchtest::PanelMessagesState panelState;
    void SetUp() override { registerTemplate(5, 1); }
};

TEST_F(ShopRowsTest, KindsReadTheirExtrasAndPreviewsOnlyWhenAsked) {
    MessageBuilder m(-44);
    // Kind 9 adds no fields of its own, so a row goes from the template id straight to the
    // options.
    m.writeByte(9).writeByte(1).writeUTF("T").writeByte(4);
    writePlainRow(m, 5, 0);
    // A preview flag of 2 acts like 0: no further shorts are read, and the extras stay at -1.
    writePlainRow(m, 5, 2);
    // One option (byte 3, short 40), marker 1 and preview flag 1, which makes the next four shorts
    // part of this row.
    m.writeShort(5).writeByte(1).writeByte(3).writeShort(40).writeByte(1).writeByte(1);
    m.writeShort(11).writeShort(12).writeShort(13).writeShort(14);
    writePlainRow(m, -1);
    const auto message = m.build();
    testsupport::deliver(message);

    EXPECT_EQ(testsupport::bytesRead(message, m.payload()), static_cast<int32_t>(m.payload().size()));
    const auto& tab = Char::getOwnCharacter()->shopTabs.at(0);
    ASSERT_EQ(tab.size(), 4u);
    EXPECT_EQ(tab[0]->extra1, -1);
    EXPECT_EQ(tab[1]->extra1, -1);
    EXPECT_EQ(tab[2]->options.size(), 1u);
    EXPECT_TRUE(tab[2]->isNewMark);
    EXPECT_EQ((std::array{tab[2]->extra1, tab[2]->extra2, tab[2]->extra3, tab[2]->extra4}),
              (std::array{11, 12, 13, 14}));
    // The empty slot keeps its place, so the tab has four entries and indexes match the rows sent.
    EXPECT_FALSE(tab[3]);
    EXPECT_EQ(TabPanel::shopGreeting, TextTable::whatToBuyText);
}

TEST_F(ShopRowsTest, ExtrasOfEachKindLandInTheItem) {
    MessageBuilder m(-44);
    m.writeByte(3).writeByte(1).writeUTF("T").writeByte(1).writeShort(5);
    // Kind 3 reads a short for the icon and an int for the price ahead of the options.
    m.writeShort(77).writeInt(12).writeByte(0).writeByte(0).writeByte(0);
    testsupport::deliver(m.build());
    const auto& item = Char::getOwnCharacter()->shopTabs.at(0).at(0);
    EXPECT_EQ(item->specialPriceIcon, 77);
    EXPECT_EQ(item->specialPrice, 12);
    EXPECT_TRUE(item->isSpecialBuy);

    MessageBuilder learn(-44);
    learn.writeByte(1).writeByte(1).writeUTF("T").writeByte(1).writeShort(5);
    // Kind 1 has a long price; 5000000000 is above the 32-bit limit of 2147483647, so a narrowed
    // value would be noticed.
    learn.writeLong(5000000000LL).writeByte(0).writeByte(0).writeByte(0);
    testsupport::deliver(learn.build());
    EXPECT_EQ(Char::getOwnCharacter()->shopTabs.at(0).at(0)->potentialPrice, 5000000000LL);
    EXPECT_EQ(TabPanel::shopGreeting, TextTable::whatToLearnText);
}

TEST_F(ShopRowsTest, UnregisteredTemplateLeavesTheSlotEmptyAndThePanelClosed) {
    PanelRecorder recorder;
    MessageBuilder m(-44);
    m.writeByte(5).writeByte(1).writeUTF("T").writeByte(2);
    writePlainRow(m, 5);
    // Template 6 is not registered. The first row is still kept and the tab still has two slots,
    // but the panel is not opened.
    writePlainRow(m, 6);
    testsupport::deliver(m.build());

    const auto& tab = Char::getOwnCharacter()->shopTabs.at(0);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_TRUE(tab[0]);
    EXPECT_FALSE(tab[1]);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(ShopRowsTest, ConfirmationYesSendsOneUseItemRequestAndNoSendsNothing) {
    for (const bool yes : {true, false}) {
        // A new capture in each pass keeps the request of the Yes pass out of the count for No.
        testsupport::CapturingSession sent;
        testsupport::deliver(MessageBuilder(-43).writeByte(1).writeByte(2).writeByte(3).writeUTF("Use?").build());
        const auto& dialog = MainCanvas::messageDialog;
        ASSERT_TRUE(dialog);
        (yes ? dialog->left : dialog->right)->perform();
        const auto requests = sent.withCommand(-43);
        if (yes) {
            ASSERT_EQ(requests.size(), 1u);
            // The first byte is the type, 2 because the message's first byte was 1; the 2 and 3
            // after it are sent back as they came.
            EXPECT_EQ(requests[0].payload, (std::vector<int8_t>{2, 2, 3})) << "a non-zero kind uses type 2";
        } else {
            EXPECT_TRUE(requests.empty());
        }
    }
}

}  // namespace
