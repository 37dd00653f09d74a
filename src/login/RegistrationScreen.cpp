/*
 * Builds a form of text fields from one table, lays it out in a framed panel, moves the focus by
 * key or pointer, and submits all the texts in one request. The table, the fields and the focus
 * index share one numbering, the Field enum. The two buttons carry action numbers that come back
 * through the listener to perform, which sends the form or leaves for the server menu. Positions
 * are computed again during painting, so they follow the canvas size.
 */
#include "login/RegistrationScreen.h"

#include <algorithm>

#include "app/GameApp.h"
#include "app/InfoBubble.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ScreenListener.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "world/NpcTextBubble.h"

namespace {
struct FieldSetup {
    const char* hint;
    int32_t inputType;
    int32_t width;
    const char* example;
};

// Rows must stand in the order of the Field enum, because the constructor joins row i to fields[i]
// by index alone. A row out of place would give a field another one's hint, input type and width.
constexpr std::array<FieldSetup, RegistrationScreen::kFieldCount> kFields{{
    {"Họ và tên", TextField::TYPE_ANY, 220, "Nguyễn Văn An"},
    {"Ngày sinh", TextField::TYPE_NUMERIC, 70, "01"},
    {"Tháng sinh", TextField::TYPE_NUMERIC, 70, "01"},
    {"Năm sinh", TextField::TYPE_NUMERIC, 70, "1990"},
    {"Địa chỉ đăng ký thường trú", TextField::TYPE_ANY, 220, "123 đường số 1, Quận 1, TP.HCM"},
    {"Số Chứng minh nhân dân hoặc số hộ chiếu", TextField::TYPE_NUMERIC, 220, "123456789"},
    {"Ngày cấp", TextField::TYPE_NUMERIC, 220, "01/01/2005"},
    {"Nơi cấp", TextField::TYPE_ANY, 220, "TP.HCM"},
    {"Số điện thoại/ địa chỉ email", TextField::TYPE_NUMERIC, 220, "01234567890"},
}};

constexpr const char* kFillAllText = "Vui lòng điền đầy đủ thông tin";
}  // namespace

RegistrationScreen::RegistrationScreen(int32_t haveName)
    : haveName(haveName), listener(std::make_shared<ScreenListener>(this)) {
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldSetup& setup = kFields.at(i);
        fields[i] = std::make_unique<TextField>(haveName == 1 ? setup.example : "", 500, setup.inputType);
        fields[i]->hint = setup.hint;
        fields[i]->width = setup.width;
        fields[i]->height = ScreenBase::rowHeight + 2;
    }
    focusIndex = FULL_NAME;
    fields[FULL_NAME]->setFocus(true);
    okCommand = std::make_shared<Command>(TextTable::okCaption, listener, 2008, nullptr);
    exitCommand = std::make_shared<Command>("Thoát", listener, 1003, nullptr);
    // The soft keys copy okCommand and exitCommand, and placeCommands dereferences them, so both
    // must exist by now.
    setSoftKeys();
    placeFields();
    placeCommands();
    LoginScreen::setUpBackgroundMap();
}

RegistrationScreen::~RegistrationScreen() {
    listener->detach();
}

// A canvas under 260 wide centres the frame: 240 gives 0. From 260 on, the frame spans 5 to 245,
// which leaves the space right of it to the age notice and the touch buttons at x 260.
int32_t RegistrationScreen::frameX() {
    return MainCanvas::w < 260 ? (MainCanvas::w - kFrameWidth) / 2 : 5;
}

int32_t RegistrationScreen::frameY() {
    return (MainCanvas::h - kFrameHeight) / 2;
}

// Rows are 30 apart and start 10 inside the frame. The birth fields, 70 wide at offsets 0, 75 and
// 150, fill the same 220 as a full-width field. CONTACT is on top although it is last in focus
// order; stepping back from FULL_NAME wraps to it.
void RegistrationScreen::placeFields() {
    const int32_t X = frameX() + 10, Y = frameY();
    const auto place = [&](Field f, int32_t x, int32_t y) {
        fields.at(f)->x = x;
        fields.at(f)->y = y;
    };
    place(CONTACT, X, Y + 15);
    place(FULL_NAME, X, Y + 45);
    place(BIRTH_DAY, X, Y + 75);
    place(BIRTH_MONTH, X + 75, Y + 75);
    place(BIRTH_YEAR, X + 150, Y + 75);
    place(ADDRESS, X, Y + 105);
    place(ID_NUMBER, X, Y + 135);
    place(ISSUE_DATE, X, Y + 165);
    place(ISSUE_PLACE, X, Y + 195);
}

// Narrow canvases get the buttons side by side at the bottom: width 240 puts them at x 40 and 130.
// Wider ones without touch leave the coordinates as they are.
void RegistrationScreen::placeCommands() {
    if (MainCanvas::w <= 249) {
        okCommand->x = MainCanvas::w / 2 - 80;
        okCommand->y = MainCanvas::h - 25;
        exitCommand->x = MainCanvas::w / 2 + 10;
        exitCommand->y = MainCanvas::h - 25;
    } else if (MainCanvas::isTouch) {
        okCommand->x = 260;
        okCommand->y = MainCanvas::h - 60;
        exitCommand->x = 260;
        exitCommand->y = MainCanvas::h - 30;
    }
}

void RegistrationScreen::setSoftKeys() {
    center = okCommand;
    left = exitCommand;
}

// Sets the flag on every field, not just the new one, so that no earlier field keeps the focus.
void RegistrationScreen::focusField(int32_t index) {
    focusIndex = index;
    for (size_t i = 0; i < fields.size(); ++i) fields[i]->setFocus(static_cast<int32_t>(i) == index);
}

void RegistrationScreen::perform(int32_t action, std::shared_ptr<void>) {
    if (action == 2008) {
        send();
    } else if (action == 1003) {
        // The session is closed first because the server screen's switchToMe calls
        // MainCanvas::connect; closing afterwards would undo that.
        GameSession::getInstance().close();
        if (const auto start = MainCanvas::serverSelectScreen) start->switchToMe();
    }
}

void RegistrationScreen::send() {
    const auto text = [&](Field f) { return fields.at(f)->getText(); };
    // One empty field holds back the whole form. The request below has its own argument order,
    // with CONTACT and FULL_NAME last.
    const bool anyEmpty =
        std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f->text.empty(); });
    if (anyEmpty) {
        MainCanvas::startOKDialog(kFillAllText);
        return;
    }
    MainCanvas::startOKDialog(TextTable::pleaseWaitText);
    RequestSender::getInstance().sendForm42(text(BIRTH_DAY), text(BIRTH_MONTH), text(BIRTH_YEAR),
                                            text(ADDRESS), text(ID_NUMBER), text(ISSUE_DATE),
                                            text(ISSUE_PLACE), text(CONTACT), text(FULL_NAME));
}

void RegistrationScreen::update() {
    for (const auto& f : fields) f->update();
    LoginScreen::updateBackgroundMap();
    if (NpcTextBubble::talk) return;
    setSoftKeys();
}

void RegistrationScreen::updateKey() {
    auto& keys = MainCanvas::isKeyPressed;
    if (keys.at(21) || keys.at(22)) {
        const bool back = keys.at(21);
        if (focusIndex < 0) {
            focusField(back ? kFieldCount - 1 : 0);
        } else {
            // Adding 8 instead of subtracting 1 keeps the remainder from going negative: back from
            // 0 gives 8 % 9 = 8, and forward from 8 gives 9 % 9 = 0.
            focusField((focusIndex + (back ? kFieldCount - 1 : 1)) % kFieldCount);
        }
        MainCanvas::clearKeyPressed();
    }
    for (int32_t i = 0; i < kFieldCount; ++i) {
        const TextField& f = *fields.at(static_cast<size_t>(i));
        if (MainCanvas::isPointerHoldIn(f.x, f.y, f.width, f.height)) {
            focusField(i);
            break;
        }
    }
    setSoftKeys();
    ScreenBase::updateKey();
    MainCanvas::clearKeyPressed();
}

void RegistrationScreen::keyPress(int32_t keyCode) {
    // Goes by the fields' own flags, not by focusIndex. The base class gets the key too, even when
    // a field took it.
    const auto focused =
        std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f->isFocused; });
    if (focused != fields.end()) (*focused)->keyPressed(keyCode);
    ScreenBase::keyPress(keyCode);
}

void RegistrationScreen::switchToMe() {
    SoundEffects::stopAll();
    // Typing must reach a field from the start, a tap or a key having opened the form.
    focusField(FULL_NAME);
    ScreenBase::switchToMe();
}

void RegistrationScreen::paint(DrawContext& g) {
    MainCanvas::paintBackground(g);
    if (NpcTextBubble::talk) return;
    // An open dialog hides the frame, the fields and the age notice, while the version label and
    // the base class's painting go on.
    const bool noDialog = !MainCanvas::currentDialog;
    if (noDialog) {
        placeFields();
        InfoBubble::paintPopupFrame(g, frameX(), frameY(), kFrameWidth, kFrameHeight, -1, true);
        for (const auto& f : fields) f->paint(g);
        MainCanvas::resetTranslate(g);
    }
    g.setColor(0x000000);
    g.fillRect(MainCanvas::w - 40, 4, 36, 11);
    if (const auto& font = BitmapFont::tahoma_7_white)
        font->drawString(g, GameApp::version, MainCanvas::w - 22, 4, BitmapFont::ALIGN_CENTER);
    MainCanvas::resetTranslate(g);
    if (noDialog) paintAgeNotice(g);
    placeCommands();
    ScreenBase::paint(g);
}

// Tells players under 18 of a limit of 180 minutes a day, in three lines beside the frame on wider
// canvases, else in two centred lines at the top.
void RegistrationScreen::paintAgeNotice(DrawContext& g) const {
    const auto& font = BitmapFont::tahoma_7b_white;
    if (!font) return;
    if (MainCanvas::w > 250) {
        font->drawString(g, "Dưới 18 tuổi", 260, 10, BitmapFont::ALIGN_LEFT);
        font->drawString(g, "chỉ có thể chơi", 260, 25, BitmapFont::ALIGN_LEFT);
        font->drawString(g, "180p 1 ngày", 260, 40, BitmapFont::ALIGN_LEFT);
    } else {
        font->drawString(g, "Dưới 18 tuổi chỉ có thể chơi", MainCanvas::w / 2, 5, BitmapFont::ALIGN_CENTER);
        font->drawString(g, "180p 1 ngày", MainCanvas::w / 2, 15, BitmapFont::ALIGN_CENTER);
    }
}
