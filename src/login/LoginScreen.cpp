/*
 * Runs the account screen, from typed fields through stored records to the login or registration
 * request. The record store links the steps: confirming the form only stores what was typed and
 * moves on to the server screen, while doLogin reads the records and never the fields. The
 * guestLogin and registerMode flags decide which account is sent, which soft keys show and whether
 * the fields take focus. Soft keys and the registration dialog come back through the listener to
 * perform as action numbers. The update step also drives the relogin countdown and the request
 * that follows a completed data check.
 */
#include "login/LoginScreen.h"

#include <algorithm>
#include <optional>

#include "actors/EffectBase.h"
#include "app/GameApp.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/MessageDialog.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ScreenListener.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "panel/TabPanel.h"
#include "play/GameScreen.h"
#include "world/NpcTextBubble.h"
#include "world/TileMap.h"

namespace {
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace has no first character to keep, so it becomes empty.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Each server has its own guest record: server 2 uses the key "userAo2".
std::string guestRecordKey() {
    return "userAo" + std::to_string(ServerSelectScreen::selectedServer);
}

// A whole decimal number in 64 bits, sign allowed: the account is then judged a phone number.
bool isNumber(const std::string& text) {
    // A sign is skipped, and if nothing follows it the text is not a number; the same test rejects
    // empty text.
    size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return false;
    if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Digits alone are not enough: a value beyond 64 bits makes stoll throw, and the text then
    // counts as no number.
    try {
        (void)std::stoll(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The prefix must be the very first characters, so a number with a leading plus passes isNumber
// but not this test.
bool isValidPhone(const std::string& text) {
    const size_t length = CodePoints::count(text);
    return length >= 8 && length <= 12 && (text.rfind("0", 0) == 0 || text.rfind("84", 0) == 0);
}

bool isValidEmail(const std::string& text) {
    return text.find('@') != std::string::npos && text.find('.') != std::string::npos;
}

bool isNpcTalkShown() {
    return NpcTextBubble::talk != nullptr;
}

}  // namespace

void LoginScreen::setUpBackgroundMap() {
    int32_t bg = static_cast<int32_t>(SysUtil::nowMillis() % 9);
    // Backgrounds 5 and 6 are replaced by 4, so 4 comes up for three of the nine remainders.
    if (bg == 5 || bg == 6) bg = 4;
    TileMap::bgId = bg;
    GameScreen::loadCamera(true, -1, -1);
    GameScreen::cmx = 100;
    GameScreen::cmy = 200;
}

void LoginScreen::updateBackgroundMap() {
    // Walks a copy, so that an effect leaving the list cannot invalidate the loop.
    const auto effects = EffectBase::worldEffects;  // an update may remove itself
    for (const auto& effect : effects) {
        if (effect) effect->update();
    }
    GameScreen::cmx += 1;
    // On a canvas 320 wide the camera runs from 100 to 1060, then jumps back to 100.
    if (GameScreen::cmx > MainCanvas::w * 3 + 100) GameScreen::cmx = 100;
}

// shared_from_this cannot be used inside a constructor, so the commands get a separate listener
// built on this screen's raw pointer.
LoginScreen::LoginScreen() : listener(std::make_shared<ScreenListener>(this)) {
    setUpBackgroundMap();
    Main::closeKeyBoard();
    accountField = std::make_unique<TextField>("", 500, TextField::TYPE_ANY);
    passwordField = std::make_unique<TextField>("", 500, TextField::TYPE_PASSWORD);
    placeFields();
    accountField->setFocus(true);
    // Only a stored 2 turns remembering off, the value savePassword writes in that case.
    rememberPassword = RecordStore::loadInt("check") != 2;
    if (const auto account = RecordStore::loadString("acc")) accountField->setText(*account);
    if (const auto password = RecordStore::loadString("pass")) passwordField->setText(*password);
    setHints();
    hotlineCommand = std::make_shared<Command>("Gọi hotline", listener, 13, nullptr, MainCanvas::w - 75, 8);
    okCommand = std::make_shared<Command>(TextTable::okCaption, listener, 2008, nullptr);
    forgetCommand = std::make_shared<Command>(TextTable::forgetPasswordText, listener, 1003, nullptr);
    registerCommand = std::make_shared<Command>(TextTable::registerText, listener, 2002, nullptr);
    cancelCommand = std::make_shared<Command>(TextTable::cancelCaption, listener, 10021, nullptr);
    focusIndex = 0;
    setSoftKeys();
}

LoginScreen::~LoginScreen() {
    // Copies of the shared listener can outlive the screen, so its link to this object is cut
    // here.
    listener->detach();
}

void LoginScreen::setHints() {
    // Language 2 asks for an e-mail address only, in line with checkRegistration, which accepts no
    // phone number there.
    accountField->hint = TextTable::language == 2 ? TextTable::emailText
                                                  : TextTable::phoneNumberText + "/" + TextTable::emailText;
    passwordField->hint = TextTable::passwordText;
}

void LoginScreen::setSoftKeys() {
    center = registerMode ? registerCommand : okCommand;
    left = registerMode ? cancelCommand : forgetCommand;
}

// An index other than 0 or 1 takes the focus from both fields; switchToMe passes -1 for a guest.
void LoginScreen::focusField(int32_t index) {
    accountField->setFocus(index == 0);
    passwordField->setFocus(index == 1);
}

// A stored account wins over the selected server's guest record, which is read only when the
// account is missing or empty. Typed text counts only after it has been stored.
void LoginScreen::doLogin() {
    const auto storedAccount = RecordStore::loadString("acc");
    std::optional<std::string> account = storedAccount;
    std::optional<std::string> password = RecordStore::loadString("pass");
    guestLogin = false;
    if (!hasText(storedAccount)) {
        const auto guest = RecordStore::loadString(guestRecordKey());
        guestLogin = hasText(guest);
        if (guestLogin) {
            account = guest;
            password = kGuestTakeoverPassword;
        }
    }
    // Leaves without a message when no account, password record or version is known; guestLogin
    // has already been updated by then.
    if (!hasText(account) || !password || GameApp::version.empty()) return;
    // An empty password differs from a missing one: the password field gets the focus and nothing
    // is sent.
    if (password->empty()) {
        focusIndex = 1;
        focusField(1);
        return;
    }
    MainCanvas::connect();
    RequestSender::getInstance().login(*account, *password, GameApp::version, guestLogin ? 1 : 0);
    // The connection is checked after the request is handed over, and the result picks the wait
    // state or the failure dialog.
    if (GameSession::getInstance().isConnected()) {
        MainCanvas::beginLoading();
    } else {
        MainCanvas::startOKDialog(TextTable::connectFailText);
    }
    focusIndex = 0;
    // A guest keeps the current register mode and field focus.
    if (!guestLogin) {
        registerMode = false;
        focusField(0);
    }
}

void LoginScreen::savePassword() {
    if (rememberPassword) {
        RecordStore::saveInt("check", 1);
        // The account is trimmed and lower-cased, so " An1" is stored as "an1".
        RecordStore::saveString("acc", CodePoints::toLower(trim(accountField->getText())));
        // The password is kept as typed: the next automatic login must send what logged in.
        RecordStore::saveString("pass", trim(passwordField->getText()));
    } else {
        RecordStore::saveInt("check", 2);
        RecordStore::saveString("acc", "");
        RecordStore::saveString("pass", "");
    }
}

void LoginScreen::enterRegisterMode() {
    MainCanvas::endDialog();
    registerMode = true;
    focusField(0);
}

void LoginScreen::openGuestPrompt() {
    // A guest is first warned about losing the account, and the answer goes to the panel as action
    // 10019 or 10020. Other players return to the login screen at once and their session is
    // closed.
    if (guestLogin) {
        const auto panel = MainCanvas::panel;
        MainCanvas::startYesNoDialog(TextTable::loseGuestAccountText,
                                     std::make_shared<Command>(TextTable::yesCaption, panel, 10019, nullptr),
                                     std::make_shared<Command>(TextTable::noCaption, panel, 10020, nullptr));
        return;
    }
    if (const auto canvas = MainCanvas::instance.lock()) canvas->doResetToLoginScr(shared_from_this());
    GameSession::getInstance().close();
}

// The numbers must match those given to the commands in the constructor, and 4000 the accept
// button built in checkRegistration. The payload is ignored.
void LoginScreen::perform(int32_t action, std::shared_ptr<void>) {
    switch (action) {
        case 2008:
            storeTypedAccount();
            break;
        case 1003:
            MainCanvas::startOKDialog(TextTable::recoverPasswordText);
            break;
        case 2002:
            checkRegistration();
            break;
        case 4000:
            sendRegistration();
            break;
        case 10021:
            cancelRegistration();
            break;
        case 13:
            if (SysUtil::clientType == 4) SysUtil::openWebSite();
            break;
        default:
            break;
    }
}

// Confirming the form does not log in by itself. It writes the records doLogin reads, then shows
// the server screen, or resets it while resources are not ready.
void LoginScreen::storeTypedAccount() {
    RecordStore::saveString("acc", trim(accountField->getText()));
    RecordStore::saveString("pass", trim(passwordField->getText()));
    const auto start = MainCanvas::serverSelectScreen;
    if (!start) return;
    if (ServerSelectScreen::resourcesReady) {
        start->switchToMe();
    } else {
        start->reset();
    }
}

void LoginScreen::cancelRegistration() {
    // A guest backs out by logging in again, while others just return to the plain login form.
    if (guestLogin) {
        doLogin();
        return;
    }
    registerMode = false;
    focusField(0);
}

// The first failing test decides the message, so the order matters: empty fields come before
// length, and length before format. For example "12345" passes the length test, counts as a phone
// number and is then refused for having fewer than 8 digits.
void LoginScreen::checkRegistration() {
    const std::string account = accountField->getText();
    const std::string password = passwordField->getText();
    std::string error;
    // In language 2 even an all-digit account is judged as an e-mail address.
    const bool isPhone = TextTable::language != 2 && isNumber(account);
    if (account.empty()) {
        error = TextTable::noEmailOrPhoneText;
    } else if (password.empty()) {
        error = TextTable::noPasswordText;
    } else if (CodePoints::count(account) <= 4) {
        error = TextTable::accountTooShortText;
    } else if (isPhone && !isValidPhone(account)) {
        error = TextTable::invalidPhoneText;
    } else if (!isPhone && !isValidEmail(account)) {
        error = TextTable::invalidEmailText;
    }
    if (!error.empty()) {
        MainCanvas::startOKDialog(error);
        return;
    }
    // The password is confirmed by its length only: a dialog never shows it.
    const std::string shownPassword(CodePoints::count(password), '*');
    const std::string text = TextTable::checkAccountInfoText +
                             (isPhone ? TextTable::phoneNumberText : TextTable::emailText) + ": " + account +
                             "\n" + TextTable::passwordText + ": " + shownPassword;
    if (!MainCanvas::messageDialog) return;
    // Nothing is sent yet. Accepting raises action 4000, which leads to sendRegistration;
    // declining goes to the canvas as action 8882.
    MainCanvas::messageDialog->setInfo(
        text, std::make_shared<Command>(TextTable::acceptCaption, listener, 4000, nullptr), nullptr,
        std::make_shared<Command>(TextTable::noCaption, MainCanvas::instance.lock(), 8882, nullptr));
    MainCanvas::currentDialog = MainCanvas::messageDialog;
}

// Reads the fields again and sends the new account together with the selected server's guest
// record, which may be absent.
void LoginScreen::sendRegistration() {
    const std::string account = accountField->getText();
    const std::string password = passwordField->getText();
    MainCanvas::startCancelDialog(TextTable::connectingText);
    MainCanvas::connect();
    MainCanvas::startCancelDialog(TextTable::registeringText);
    RequestSender::getInstance().registerAccount(account, password, RecordStore::loadString(guestRecordKey()),
                                                 std::string(kGuestTakeoverPassword), GameApp::version);
    // With these records written, the next doLogin picks the new account ahead of the guest
    // record.
    RecordStore::saveString("acc", account);
    RecordStore::saveString("pass", password);
}

// Takes at most one second off per call, and only when at least 1000 milliseconds have passed
// since the last step. A value of 3 thus goes through 2 and 1 to 0, where the login is tried.
void LoginScreen::updateRelogin() {
    if (reloginSeconds <= 0) return;
    MainCanvas::beginLoading();
    const int64_t now = SysUtil::nowMillis();
    if (now - reloginLastTick <= 999) return;
    reloginSeconds = static_cast<int16_t>(reloginSeconds - 1);
    reloginLastTick = now;
    if (reloginSeconds > 0) return;
    // The old session is closed first, because doLogin opens its own connection.
    GameSession::getInstance().close();
    if (const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen)) login->doLogin();
}

void LoginScreen::update() {
    updateRelogin();
    setHints();
    accountField->update();
    passwordField->update();
    // Waits until all four data checks are done. The mark is cleared before the request, so each
    // accepted login sends it once.
    if (loginDataPending && !gameDataCheckPending && !mapDataCheckPending && !skillDataCheckPending &&
        !itemDataCheckPending) {
        loginDataPending = false;
        SysUtil::freeMemory();
        RequestSender::getInstance().request38();
    }
    updateBackgroundMap();
    // While an NPC bubble is up, the background keeps moving but the soft keys are not refreshed.
    if (isNpcTalkShown()) return;
    setHints();
    accountField->update();
    passwordField->update();
    setSoftKeys();
}

void LoginScreen::updateKey() {
    if (hotlineCommand->isPressed()) hotlineCommand->perform();
    const int32_t up = Main::isPC ? 21 : 2;
    const int32_t down = Main::isPC ? 22 : 8;
    auto& keys = MainCanvas::isKeyPressed;
    // With two fields, up and down do the same thing: they switch to the other one.
    if (keys.at(up) || keys.at(down) || keys.at(16)) {
        focusIndex = focusIndex == 0 ? 1 : 0;
        MainCanvas::clearKeyPressed();
        // A guest outside register mode has no use for the fields, so the index changes but no
        // field gets the focus.
        if (!isGuestOutsideRegisterMode()) focusField(focusIndex);
    }
    setSoftKeys();
    if (!isGuestOutsideRegisterMode()) {
        for (int32_t i = 0; i < 2; ++i) {
            const TextField& f = i == 0 ? *accountField : *passwordField;
            // Touching a field only records its index, so the next up or down key switches from
            // that field.
            if (MainCanvas::isPointerHoldIn(f.x, f.y, f.width, f.height)) focusIndex = i;
        }
    }
    // The base class must see the keys before they are cleared.
    ScreenBase::updateKey();
    MainCanvas::clearKeyPressed();
}

void LoginScreen::keyPress(int32_t keyCode) {
    // At most one field receives the key, the account field first; the base class gets it in
    // either case.
    if (accountField->isFocused) {
        accountField->keyPressed(keyCode);
    } else if (passwordField->isFocused) {
        passwordField->keyPressed(keyCode);
    }
    ScreenBase::keyPress(keyCode);
}

void LoginScreen::switchToMe() {
    SoundEffects::stopAll();
    // Typing must reach a field from the start, and the field that focusIndex names.
    focusField(isGuestOutsideRegisterMode() ? -1 : focusIndex);
    MainCanvas::loadBackground(0);
    ScreenBase::switchToMe();
}

// Uses the same left edge as the frame in paint, so the two must change together. On a 240 by 320
// canvas the frame starts at x 28 and the fields at 38, with y 150 and 185.
void LoginScreen::placeFields() {
    const int32_t W = MainCanvas::w;
    const int32_t H = MainCanvas::h / 2 - 30;
    const int32_t X = W / 2 - (W < 185 ? 76 : 92);
    for (TextField* f : {accountField.get(), passwordField.get()}) {
        f->x = X + 10;
        f->width = W < 200 ? 140 : 160;
        f->height = ScreenBase::rowHeight + 2;
    }
    accountField->y = H + 20;
    passwordField->y = H + 55;
}

void LoginScreen::paint(DrawContext& g) {
    const int32_t W = MainCanvas::w, Hc = MainCanvas::h;
    MainCanvas::paintBackground(g);
    if (const auto& small = BitmapFont::tahoma_7_white) {
        small->drawString(g, "v" + GameApp::version, W - 2, 17, BitmapFont::ALIGN_RIGHT);
        small->drawString(g, ServerSelectScreen::webAddress, W - 2, 2, BitmapFont::ALIGN_RIGHT);
    }
    // Returning here also skips the base class, so no soft keys are drawn during NPC talk.
    if (isNpcTalkShown()) return;
    // An open dialog hides the form, but the soft keys below are still painted.
    if (!MainCanvas::currentDialog) {
        placeFields();
        InfoBubble::paintPopupFrame(g, W / 2 - (W < 185 ? 76 : 92), Hc / 2 - 40, W < 200 ? 160 : 180, 105, -1,
                                    true);
        // Canvases up to 160 high have no room for the logo. At height 220 the account field is at
        // 100, so the logo's centre is at 55.
        if (Hc > 160 && logo)
            g.drawImage(logo, W / 2, accountField->y - 50 + (Hc <= 220 ? 5 : 0),
                        DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
        accountField->paint(g);
        passwordField->paint(g);
        MainCanvas::resetTranslate(g);
        if (W < 176) paintLabels(g);
    }
    if (MainCanvas::isTouch && Hc >= 200) {
        // The commands of each pair share a place because setSoftKeys shows only one of them at a
        // time. At width 240 the pairs sit at x 36 and 123.
        for (const auto& c : {okCommand, registerCommand}) c->x = W / 2 - 84, c->y = Hc / 2 + 80;
        for (const auto& c : {forgetCommand, cancelCommand}) c->x = W / 2 + 3, c->y = Hc / 2 + 80;
    }
    ScreenBase::paint(g);
}

// Takes its positions from the fields, so placeFields must have run first.
void LoginScreen::paintLabels(DrawContext& g) const {
    const auto& font = BitmapFont::tahoma_7b_white;
    if (!font) return;
    font->drawString(g, TextTable::accShortText + ":", accountField->x - 35, accountField->y + 7,
                     BitmapFont::ALIGN_LEFT);
    font->drawString(g, TextTable::pwdShortText + ":", passwordField->x - 35, passwordField->y + 7,
                     BitmapFont::ALIGN_LEFT);
    font->drawString(g, TextTable::serverText + ":" + serverName, MainCanvas::w / 2, passwordField->y + 32,
                     BitmapFont::ALIGN_CENTER);
}
