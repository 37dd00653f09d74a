/*
 * Drives the panel's option, account, flag and notification lists the way a player does: open a
 * kind, select a row, fire it. Results are read from the messages a capturing session collects,
 * the bytes kept in the record store, the dialogs and menu commands, and the texts drawn on a
 * recording surface. Row texts are built when a list is initialised, so settings have to be in
 * place before that call. Many of those settings are static and outlive a test, which is why they
 * are set explicitly and partly restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/FlaggedEntry.h"
#include "actors/Task.h"
#include "app/ChatInput.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "foundation/DrawContext.h"
#include "foundation/Picture.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "panel/PanelItems.h"
#include "panel/PanelSurface.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "support/CapturingSession.h"
#include "support/TempFolder.h"
#include "world/TwoFieldScreen.h"

namespace {

using Bytes = std::vector<int8_t>;

// Works on the application's shared panel and own character, with temporary folders for whatever
// the tests store.
class TabPanelOptionsTest : public ::testing::Test {
  protected:
    // The menu, dialogs and task belong to shared objects. They are emptied here so that a check
    // for a dialog or command cannot be met by one left from an earlier test.
    void SetUp() override {
        host.warmUp();
        panel = MainCanvas::panel;
        me = Char::getOwnCharacter();
        me->task.reset();
        MainCanvas::menu->commands.clear();
        MainCanvas::menu->isShown = false;
        MainCanvas::currentDialog.reset();
        MainCanvas::messageDialog->lines.clear();
    }
    void TearDown() override { me->task.reset(); }
    void open(int32_t kind) {
        panel->kind = kind;
        panel->setPosition(0);
        panel->show();
        panel->showGuard = 0;
    }
    // The rows are rebuilt on each opening, so a changed build setting or flag shows only after
    // another call.
    void openAccount() {
        open(TabPanel::PANEL_ACCOUNT);
        panel->initAccountList();
    }
    // The row is looked up by its text, because its index shifts with the build and the flags. A
    // failed ASSERT leaves only this helper: nothing is fired, but the calling test goes on.
    void fireAccountRow(const std::string& text) {
        const auto& rows = TabPanel::accountTexts;
        const auto at = std::find(rows.begin(), rows.end(), text);
        ASSERT_NE(at, rows.end()) << text;
        panel->selected = static_cast<int32_t>(at - rows.begin());
        panel->fireAccount();
    }
    // Only the id varies; the recharge test depends on nothing else in the task.
    void giveTask(int16_t id) {
        me->task = std::make_shared<Task>(id, 0, "task", "", std::vector<std::optional<std::string>>{},
                                          std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{});
    }
    static std::shared_ptr<FlaggedEntry> entry(int16_t id, const std::string& text, bool read = false) {
        auto e = std::make_shared<FlaggedEntry>();
        e->id = id, e->title = "News " + std::to_string(id), e->text = text, e->isRead = read;
        return e;
    }

    // Members are built in this order and destroyed in reverse, so the temporary folders exist
    // before the host starts and outlast it.
    testsupport::TempAppFolders folders;
    testsupport::HeadlessHost host;
    std::shared_ptr<TabPanel> panel;
    CharPtr me;
};

}  // namespace

TEST_F(TabPanelOptionsTest, OptionRowsFollowTheirSettings) {
    struct Case {
        int16_t hat;
        bool aura, sound, pc;
        int32_t zoom;
        bool pad;
        std::vector<std::string> rows;
    };
    // The first three rows follow the hat, aura and sound; a hat id of -1 offers "Show". The
    // fourth depends on the platform: on a PC zoom 1 offers the big screen and zoom 2 the small
    // one, while elsewhere the zoom is ignored and the pad mode decides.
    const std::vector<Case> cases{
        {-1, true, true, true, 1, false,
         {"Show accessories", "Turn off special aura", "Turn off sound", "Big screen"}},
        {3, false, false, true, 2, false,
         {"Hide accessories", "Turn on special aura", "Turn on sound", "Small screen"}},
        {3, true, false, false, 1, true, {"Hide accessories", "Turn off special aura", "Turn on sound", "Turn off analog"}},
        {-1, false, true, false, 2, false,
         {"Show accessories", "Turn on special aura", "Turn off sound", "Turn on analog"}},
    };
    // The zoom is shared with the drawing code, so the original value is kept and put back after
    // the loop.
    const int32_t zoom = DrawContext::zoomLevel;
    for (const auto& c : cases) {
        me->hatId = c.hat;
        Char::isPaintAura = c.aura;
        MainCanvas::isPlaySound = c.sound;
        Main::isPC = c.pc;
        DrawContext::zoomLevel = c.zoom;
        GameScreen::padMode = c.pad;
        open(TabPanel::PANEL_OPTION);
        // Must come after the assignments above, since the texts are made from the settings at
        // this moment.
        panel->initOptionList();
        EXPECT_EQ(TabPanel::optionTexts, c.rows) << c.hat << c.pc << c.zoom;
        EXPECT_EQ(panel->rowCount, 4);
    }
    Main::isPC = true;
    DrawContext::zoomLevel = zoom;
}

TEST_F(TabPanelOptionsTest, OptionRowsActOnTheirSettings) {
    testsupport::CapturingSession session;
    open(TabPanel::PANEL_OPTION);
    panel->initOptionList();
    panel->selected = 0;
    panel->fireOption();
    // The count is checked before the payload is read, so a message sent twice fails too.
    EXPECT_EQ(session.withCommand(24).size(), 1u);
    EXPECT_EQ(session.withCommand(24).at(0).payload, (Bytes{0}));
    // The current values are read instead of assumed, so the checks hold whichever way earlier
    // tests left the switches. Each row flips its setting and stores it as one byte, 1 or 0.
    const bool aura = Char::isPaintAura, sound = MainCanvas::isPlaySound;
    panel->selected = 1;
    panel->fireOption();
    EXPECT_EQ(Char::isPaintAura, !aura);
    EXPECT_EQ(RecordStore::loadBytes("isPaintAura"), (Bytes{static_cast<int8_t>(!aura)}));
    panel->selected = 2;
    panel->fireOption();
    EXPECT_EQ(MainCanvas::isPlaySound, !sound);
    EXPECT_EQ(RecordStore::loadBytes("isPlaySound"), (Bytes{static_cast<int8_t>(!sound)}));
    // Desktop: the screen-size question.
    panel->selected = 3;
    panel->fireOption();
    EXPECT_EQ(paneltest::dialogText(), "Do you want to exit game to change screen size?");
    ASSERT_TRUE(MainCanvas::messageDialog->left && MainCanvas::messageDialog->right);
    EXPECT_EQ(MainCanvas::messageDialog->left->action, 170391);
    EXPECT_EQ(MainCanvas::messageDialog->right->action, 4005);
    // Phones: the analog pad flips and is stored.
    Main::isPC = false;
    // Row 3 is still selected. The pad has to be off on entry: the first fire turns it on and the
    // second off again, and the row's text is renewed each time without another `initOptionList`.
    for (const bool after : {true, false}) {
        panel->fireOption();
        EXPECT_EQ(GameScreen::padMode, after);
        EXPECT_EQ(RecordStore::loadBytes("analog"), (Bytes{static_cast<int8_t>(after)}));
        EXPECT_EQ(TabPanel::optionTexts.at(3), after ? "Turn off analog" : "Turn on analog");
    }
    Main::isPC = true;
}

TEST_F(TabPanelOptionsTest, AccountRowsFollowTheBuildAndTheFlag) {
    struct Case {
        bool iPhone;
        int32_t clientType;
        int8_t language;
        bool autoFunction;
        size_t rows;
    };
    // Four rows are fixed. The two iPhone cases with client types 4 and 7 have no "Recharge" row,
    // while client type 2 on iPhone and type 4 elsewhere do. The flag adds one more row at the
    // end, giving 4 + 1 + 1 = 6.
    for (const auto& c : {Case{true, 4, 1, false, 4}, Case{true, 2, 1, false, 5}, Case{true, 7, 2, false, 4},
                          Case{false, 4, 2, false, 5}, Case{false, 4, 1, true, 6}}) {
        Main::isIPhone = c.iPhone;
        SysUtil::clientType = c.clientType;
        TextTable::language = c.language;
        GameScreen::isAutoFunctionShown = c.autoFunction;
        openAccount();
        const auto& rows = TabPanel::accountTexts;
        // An ASSERT because the comparison below takes the first four rows and would read past the
        // end of a shorter list.
        ASSERT_EQ(rows.size(), c.rows) << c.iPhone << c.clientType;
        EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4),
                  (std::vector<std::string>{"Security password", "Friend", "Enemy", "Message"}));
        if (c.rows > 4) {
            EXPECT_EQ(rows[4], "Recharge");
        }
        if (c.autoFunction) {
            EXPECT_EQ(rows.back(), "Auto function");
        }
    }
    TextTable::language = 1;
}

TEST_F(TabPanelOptionsTest, AccountRowsSendOrOpen) {
    testsupport::CapturingSession session;
    openAccount();
    fireAccountRow("Friend");
    fireAccountRow("Enemy");
    // Reading element 0 also proves that the row sent its message. Both requests carry a single 0.
    EXPECT_EQ(session.withCommand(-80).at(0).payload, (Bytes{0}));
    EXPECT_EQ(session.withCommand(-99).at(0).payload, (Bytes{0}));
    // This row sends nothing yet; it opens an input box whose title and hint are the same text and
    // whose field starts empty.
    fireAccountRow("Security password");
    ASSERT_TRUE(panel->inputBox);
    EXPECT_TRUE(panel->inputBox->isShown);
    EXPECT_EQ(panel->inputBox->title, "Enter Security password");
    EXPECT_EQ(panel->inputBox->textField->hint, "Enter Security password");
    EXPECT_EQ(panel->inputBox->textField->inputType, TextField::TYPE_NUMERIC);
    EXPECT_EQ(panel->inputBox->textField->maxLen, 500);
    EXPECT_EQ(panel->inputBox->textField->getText(), "");
    fireAccountRow("Message");
    EXPECT_EQ(panel->kind, TabPanel::PANEL_MESSAGE);
    EXPECT_EQ(panel->currentTab, 0);
    // The log opens as its opener sizes it: 24-px rows, no row or the world-chat switch selected, never
    // the account's Message row.
    EXPECT_EQ(panel->rowHeight, 24);
    EXPECT_EQ(panel->selected, MainCanvas::isTouch ? -1 : 0);
    // The flag has to be set before the account list is opened again, or the row would be missing
    // and the helper would fail.
    GameScreen::isAutoFunctionShown = true;
    openAccount();
    fireAccountRow("Auto function");
    EXPECT_EQ(panel->kind, TabPanel::PANEL_AUTO_FUNCTION);
    EXPECT_EQ(panel->rowCount, 1);
    panel->selected = 0;
    // Drops the messages of the rows fired earlier, so the empty check concerns only the next
    // call.
    session.clear();
    panel->fireKind();
    EXPECT_TRUE(session.all().empty());
    EXPECT_EQ(panel->kind, TabPanel::PANEL_AUTO_FUNCTION);
    // The surface is created before painting so that it can record the row's text.
    testsupport::RecordingSurface surface;
    DrawContext g;
    panel->paintList(g);
    EXPECT_TRUE(paneltest::hasText(surface, "Auto reborn"));
    panel->closeOrBack();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_MAIN);
}

TEST_F(TabPanelOptionsTest, RechargeOpensTheEncodedPageOrTheFormOrTheDialog) {
    std::vector<std::string> opened;
    GameApp::onPlatformRequest = [&](const std::string& url) { opened.push_back(url); };
    // The recharge row takes the account name from the login screen. The current screen may be
    // missing or of another type, in which case the cast gives null and a new one is put in its
    // place.
    auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    if (!login) MainCanvas::loginScreen = login = std::make_shared<LoginScreen>();
    // The name contains characters with a meaning in a query. In the expected result the space
    // becomes %20, & becomes %26 and = becomes %3D, so the name stays one parameter.
    login->accountField->setText("ann b&x=1");
    TextTable::language = 2;
    // With an empty host the panel closes but no page is requested, so the list of opened pages
    // holds one entry after two rounds.
    for (const std::string host : {"", "pay.example"}) {
        TabPanel::rechargeHost = host;
        openAccount();
        fireAccountRow("Recharge");
        EXPECT_FALSE(panel->isShow) << host;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://pay.example/coda/?username=ann%20b%26x%3D1"}));
    TextTable::language = 1;
    struct Case {
        std::optional<int16_t> task;
        bool form;
    };
    // In language 1 the task decides instead of the host. No task and task 10 lead to the dialog,
    // and task 11 is the first value here that opens the form.
    for (const auto& c : {Case{std::nullopt, false}, Case{10, false}, Case{11, true}}) {
        c.task ? giveTask(*c.task) : me->task.reset();
        // Screen and dialog are cleared for each case, so the form or message of the previous one
        // cannot satisfy the checks.
        MainCanvas::currentDialog.reset();
        MainCanvas::currentScreen.reset();
        openAccount();
        fireAccountRow("Recharge");
        EXPECT_FALSE(panel->isShow);
        EXPECT_EQ(MainCanvas::currentScreen == TwoFieldScreen::getInstance(), c.form) << c.task.value_or(-1);
        // Comparing with `!c.form` checks both directions: the message must appear without the
        // form and must be absent with it.
        EXPECT_EQ(paneltest::dialogText() == "You must finish the mission find 6 star varonel to recharge", !c.form);
        MainCanvas::messageDialog->lines.clear();
    }
}

TEST_F(TabPanelOptionsTest, FlagListChoosesThroughItsMenu) {
    testsupport::CapturingSession session;
    panel->flagItems.clear();
    panel->showFlags();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_FLAG);
    EXPECT_EQ(panel->rowCount, 0);
    EXPECT_EQ(panel->selected, -1);
    // With no row selected, firing must leave the menu empty and not index into the empty list.
    panel->fireFlag();
    EXPECT_EQ(MainCanvas::menu->commands.size(), 0);
    paneltest::fillOptionTemplates();
    panel->flagItems.add(paneltest::itemOf(363));
    panel->flagItems.add(paneltest::itemOf(364));
    panel->showFlags();
    EXPECT_EQ(panel->rowCount, 2);
    panel->show();
    panel->showGuard = 0;
    panel->selected = 1;
    // Firing a row sends nothing; it only fills the menu. The request goes out when `perform` gets
    // the action of the chosen command.
    panel->fireFlag();
    ASSERT_EQ(MainCanvas::menu->commands.size(), 2);
    const auto change = MainCanvas::menu->commands.at(0), back = MainCanvas::menu->commands.at(1);
    EXPECT_EQ(change->caption, "Change Flag");
    EXPECT_EQ(change->action, 10030);
    EXPECT_EQ(back->caption, "Back");
    EXPECT_EQ(back->action, 10031);
    // Going back is tried first, because the other action closes the panel: nothing is sent and
    // the list stays open.
    panel->perform(10031, nullptr);
    EXPECT_TRUE(session.all().empty());
    EXPECT_TRUE(panel->isShow);
    panel->perform(10030, nullptr);
    ASSERT_EQ(session.withCommand(-103).size(), 1u);
    EXPECT_EQ(session.withCommand(-103).at(0).payload, (Bytes{1, 1}));
    EXPECT_FALSE(panel->isShow);
    testsupport::RecordingSurface surface;
    DrawContext g;
    // The list is painted directly, so its rows are drawn although the panel has just been closed.
    panel->paintFlags(g);
    EXPECT_TRUE(paneltest::hasText(surface, "[364]Sword"));
}

TEST_F(TabPanelOptionsTest, OpeningANotificationStoresItsReadMark) {
    TabPanel::newMarkImage = Picture::createImage(6, 6);
    // One read and one unread entry, so at most one new mark can be drawn in the list.
    TabPanel::notifications.add(entry(3, "old", true));
    TabPanel::notifications.add(entry(7, "Line one of the news"));
    open(TabPanel::PANEL_MAIN);
    panel->showNotifications();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_NOTIFICATION);
    EXPECT_EQ(panel->rowCount, 2);
    testsupport::RecordingSurface surface;
    // Counts the mark's draws for a given tick. The mark blinks, drawn at tick 11 and not at tick
    // 10, so a check at a single tick could miss it.
    const auto marks = [&](int32_t tick) {
        return paneltest::drawsAtTick(surface, TabPanel::newMarkImage, tick, [&](DrawContext& g) { panel->paintNotifications(g); });
    };
    EXPECT_EQ(marks(10), 0u);
    EXPECT_EQ(marks(11), 1u);
    EXPECT_TRUE(paneltest::hasText(surface, "News 7"));
    panel->selected = 1;
    panel->fireNotification();
    // The read mark is stored under the notification's id as key, here "7", whereas
    // `notificationIndex` holds its row, here 1.
    EXPECT_EQ(RecordStore::loadBytes("7"), (Bytes{1}));
    EXPECT_EQ(panel->kind, TabPanel::PANEL_NOTIFICATION_TEXT);
    EXPECT_EQ(panel->notificationIndex, 1);
    panel->closeOrBack();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_NOTIFICATION);
    // Tick 11 is used on purpose: the mark was drawn at it before, so 0 now means that the entry
    // counts as read.
    EXPECT_EQ(marks(11), 0u);
    // Without a selected row the call does nothing and the list stays open.
    panel->selected = -1;
    panel->fireNotification();
    EXPECT_EQ(panel->kind, TabPanel::PANEL_NOTIFICATION);
}

TEST_F(TabPanelOptionsTest, NotificationTextDrawsLinesFifteenApartOverSixteenPixelRows) {
    std::string text;
    // Forty words are enough to wrap into several lines; the number of lines itself depends on the
    // font and is not assumed.
    for (int i = 0; i < 40; ++i) text += "word" + std::to_string(i) + " ";
    TabPanel::notifications.add(entry(9, text));
    open(TabPanel::PANEL_NOTIFICATION);
    panel->selected = 0;
    panel->fireNotification();
    const auto lines = static_cast<int32_t>(TabPanel::notificationLines.size());
    ASSERT_GE(lines, 3);
    EXPECT_EQ(panel->rowHeight, 16);
    EXPECT_EQ(panel->rowCount, lines);
    // Scrolling counts 16 pixels per line and is 0 when the text fits. Three lines count as 48
    // pixels although they are drawn at offsets 0, 15 and 30.
    EXPECT_EQ(panel->scrollMaxY, std::max(0, lines * 16 - panel->listH));
    testsupport::RecordingSurface surface;
    DrawContext g;
    panel->paintNotificationText(g);
    const auto first = paneltest::textCall(surface, TabPanel::notificationLines[0]);
    const auto second = paneltest::textCall(surface, TabPanel::notificationLines[1]);
    ASSERT_TRUE(first && second);
    // Recorded positions are in scaled pixels. At zoom 2 the lines lie 30 apart, and dividing by
    // the zoom gives 15 again.
    EXPECT_EQ((second->rect.y - first->rect.y) / static_cast<float>(DrawContext::zoomLevel), 15.0f);
}
