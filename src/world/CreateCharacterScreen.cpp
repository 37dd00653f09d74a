/*
 * Runs the screen where a new character gets its name, race and hair, and sends the choice as a
 * request. The constructor reads the preview maps into MapTables, then places the name field and
 * builds the commands; switchToMe picks a random race and hair and copies that race's map into
 * TileMap through loadPreview. A later race change goes through loadPreview as well, because
 * TileMap holds one map at a time. Keys and touches arrive in updateKey and move focusRow (0 name,
 * 1 race, 2 hair), while the commands are answered in perform.
 */
#include "world/CreateCharacterScreen.h"

#include <algorithm>
#include <exception>

#include "actors/Char.h"
#include "app/CommandMenu.h"
#include "app/Main.h"
#include "app/MainCanvas.h"
#include "app/TextField.h"
#include "app/TouchKeyboard.h"
#include "app/UiSkin.h"
#include "app/WaitInfo.h"
#include "foundation/BitmapFont.h"
#include "foundation/CodePoints.h"
#include "foundation/DrawContext.h"
#include "foundation/FileCheck.h"
#include "foundation/GameMath.h"
#include "foundation/ReadError.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ScreenListener.h"
#include "login/ServerSelectScreen.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "platform/Log.h"
#include "play/GameScreen.h"
#include "world/MapTables.h"
#include "world/TileMap.h"

namespace {
constexpr int32_t kRowStep = 78;

// Wraps a step of one past either end: -1 becomes 2 and 3 becomes 0. The added 3 is needed because
// % keeps the sign of a negative value in C++.
int32_t wrapChoice(int32_t value) {
    return (value + 3) % 3;
}

int32_t upKey() {
    return Main::isPC ? 21 : 2;
}
int32_t downKey() {
    return Main::isPC ? 22 : 8;
}
int32_t leftKey() {
    return Main::isPC ? 23 : 4;
}
int32_t rightKey() {
    return Main::isPC ? 24 : 6;
}

// The cast yields null when the login screen is absent or of another type, and the account then
// counts as no guest.
bool isGuestAccount() {
    const auto login = std::dynamic_pointer_cast<LoginScreen>(MainCanvas::loginScreen);
    return login && login->guestLogin;
}

bool isKeyboardShowing() {
    return TouchKeyboard::isVisible;
}

}  // namespace

std::shared_ptr<CreateCharacterScreen> CreateCharacterScreen::getInstance() {
    if (!instance) instance = std::make_shared<CreateCharacterScreen>();
    return instance;
}

// The order matters: the popup position must be set before placeNameField, which reads it on
// canvases narrower than 200, and buildCommands needs the name field for its clear command.
CreateCharacterScreen::CreateCharacterScreen() : listener(std::make_shared<ScreenListener>(this)) {
    MapTables::clear();
    const std::vector<int32_t> ids(previewMapIds.begin(), previewMapIds.end());
    // Each load stands on its own: a missing map still leaves the tables read.
    try {
        if (!MainCanvas::isLowGraphic) loadPreviewMaps(ids);
    } catch (const std::exception& e) {
        platform::Log::info(std::string("preview maps: ") + e.what());
    }
    try {
        loadMapTableFromResource(ids);
    } catch (const std::exception& e) {
        platform::Log::info(std::string("preview map tables: ") + e.what());
    }
    if (MainCanvas::w <= 200) {
        GameScreen::setPopupSize(128, 100);
        GameScreen::popupX = (MainCanvas::w - 128) / 2;
        GameScreen::popupY = 10;
        previewY = 365;
        previewLift = 30;
    }
    race = 1;
    placeNameField();
    hairChoice = 0;
    focusRow = 0;
    optionBox = MainCanvas::loadImage("/mainImage/myTexture2dbtnl.png");
    optionBoxChosen = MainCanvas::loadImage("/mainImage/myTexture2dbtnlf.png");
    arrowPicture = MainCanvas::loadImage("/mainImage/myTexture2darrow3.png");
    buildCommands();
}

// Commands are handed the listener and may outlive the screen, so it is detached before the screen
// goes.
CreateCharacterScreen::~CreateCharacterScreen() {
    listener->detach();
}

void CreateCharacterScreen::placeNameField() {
    nameField = std::make_shared<TextField>("", 500, TextField::TYPE_ANY);
    nameField->width = MainCanvas::w < 200 ? 60 : 160;
    nameField->height = ScreenBase::rowHeight + 2;
    if (MainCanvas::w < 200) {
        nameField->x = GameScreen::popupX + 45;
        nameField->y = GameScreen::popupY + 12;
    } else {
        nameField->x = MainCanvas::w / 2 - nameField->width / 2;
        nameField->y = 35;
    }
    nameField->setFocus(!MainCanvas::isTouch);
    nameField->hint = TextTable::characterNameText;
    nameFieldY = nameField->y;
}

void CreateCharacterScreen::buildCommands() {
    center = std::make_shared<Command>(TextTable::newCharacterText, listener, ACTION_CREATE, nullptr);
    left = std::make_shared<Command>(TextTable::backCaption, listener, ACTION_BACK, nullptr);
    if (!MainCanvas::isTouch) right = nameField->clearCommand;
}

// Each file holds a width, a height and one value per cell. A map's slot is written only after its
// cells were read, so a missing or short file leaves that slot as it was; the exception also ends
// the loop, so later maps are not read.
void CreateCharacterScreen::loadPreviewMaps(const std::vector<int32_t>& ids) {
    for (size_t i = 0; i < ids.size() && i < MapTables::tiles.size(); ++i) {
        auto reader = FileCheck::open("/mymap/" + std::to_string(ids[i]));
        if (!reader) throw ReadError("missing preview map " + std::to_string(ids[i]));
        const int32_t width = reader->read();
        const int32_t height = reader->read();
        std::vector<int32_t> tiles(static_cast<size_t>(reader->available()), 0);
        // The bounds check of at() stops a map whose header claims more cells than there are
        // bytes: 20 by 10 with 150 bytes left throws at cell 150.
        for (int32_t c = 0; c < width * height; ++c) tiles.at(static_cast<size_t>(c)) = reader->read();
        MapTables::widths[i] = width;
        MapTables::heights[i] = height;
        // Real pixel sizes, so that the background layers read the preview's height.
        MapTables::pixelWidths[i] = width * TileMap::tileSize;
        MapTables::pixelHeights[i] = height * TileMap::tileSize;
        // Sized from tiles, so this has to come before the move on the next line empties it.
        MapTables::typeFlags[i].assign(tiles.size(), 0);
        MapTables::tiles[i] = std::move(tiles);
    }
}

void CreateCharacterScreen::loadMapTableFromResource(const std::vector<int32_t>& ids) {
    if (MainCanvas::isLowGraphic) return;
    for (size_t i = 0; i < ids.size() && i < MapTables::backgroundItems.size(); ++i) {
        MapTables::backgroundItems[i] = ObjectList<BackgroundItem>();
        auto reader = FileCheck::open("/mymap/mapTable" + std::to_string(ids[i]));
        if (!reader) throw ReadError("missing map table " + std::to_string(ids[i]));
        const int16_t count = reader->readShort();
        for (int32_t n = 0; n < count; ++n) {
            const int16_t templateId = reader->readShort();
            const int16_t column = reader->readShort();
            const int16_t row = reader->readShort();
            const auto source = TileMap::findBackgroundItem(templateId);
            // The three shorts are already read here, so skipping an unknown template leaves the
            // reader at the start of the next entry.
            if (!source) continue;
            MapTables::backgroundItems[i].add(BackgroundItem::makeItem(*source, column, row, 0));
        }
    }
}

void CreateCharacterScreen::loadPreview() {
    const auto r = static_cast<size_t>(std::clamp(race, 0, 2));
    // An entry never read (low graphics, a missing map) leaves an empty grid.
    TileMap::tiles = MapTables::tiles[r];
    TileMap::typeFlags = MapTables::typeFlags[r];
    TileMap::width = MapTables::tiles[r].empty() ? 0 : MapTables::widths[r];
    TileMap::height = MapTables::tiles[r].empty() ? 0 : MapTables::heights[r];
    // Background ids start at 0 and tile sets at 1, so races 0, 1 and 2 give tile sets 1, 5 and 9.
    TileMap::tileSetId = previewBgIds[r] + 1;
    TileMap::loadTileImagesIfChanged();
    MainCanvas::loadBackground(previewBgIds[r]);
    GameScreen::loadCamera(false, previewX, previewY);
}

void CreateCharacterScreen::switchToMe() {
    LoginScreen::isRelogin = false;
    if (MainCanvas::menu) MainCanvas::menu->isShown = false;
    MainCanvas::endDialog();
    ScreenBase::switchToMe();
    race = GameMath::random(3);
    hairChoice = GameMath::random(3);
    loadPreview();
    // Cleared after the preview is loaded: paint draws nothing while this flag is set, so the
    // first frame already finds the new map.
    Char::isLoadingMap = false;
    nameField->setFocus(true);
}

void CreateCharacterScreen::update() {
    ++blinkCounter;
    if (blinkCounter > 30) blinkCounter = 0;
    // The counter runs from 0 to 30. Remainders 0 to 4 show pose 0 and 5 to 14 show pose 1.
    poseFrame = blinkCounter % 15 > 4 ? 1 : 0;
    nameField->update();
    if (focusRow != 0) nameField->setFocus(false);
}

void CreateCharacterScreen::keyPress(int32_t keyCode) {
    nameField->keyPressed(keyCode);
    ScreenBase::keyPress(keyCode);
}

// Touch calls this on each release in the race row, so an unchanged race returns before the map is
// copied again.
void CreateCharacterScreen::chooseRace(int32_t value) {
    if (value == race) return;
    race = value;
    loadPreview();
}

void CreateCharacterScreen::updateFocusRowKeys() {
    auto& keys = MainCanvas::isKeyPressed;
    if (keys.at(upKey())) focusRow = wrapChoice(focusRow - 1);
    if (keys.at(downKey())) focusRow = wrapChoice(focusRow + 1);
    const bool leftPressed = keys.at(leftKey()), rightPressed = keys.at(rightKey());
    if (focusRow == 0) {
        if (!MainCanvas::isTouch) right = nameField->clearCommand;
        nameField->update();
        return;
    }
    right = nullptr;
    // Left wins when both side keys are down. Row 0 has returned by now, so these keys never
    // change a choice while the name is edited.
    const int32_t step = leftPressed ? -1 : rightPressed ? 1 : 0;
    if (step == 0) return;
    if (focusRow == 1) {
        race = wrapChoice(race + step);
        loadPreview();
    } else {
        hairChoice = wrapChoice(hairChoice + step);
    }
}

void CreateCharacterScreen::updateTouch() {
    if (!MainCanvas::isPointerJustRelease) return;
    const int32_t w = MainCanvas::w, h = MainCanvas::h;
    const int32_t cx = w / 2 - 117;
    const bool wide = h < w;
    // The band is three boxes of 78 pixels around the middle. At w 320 it starts at 43, so a
    // release at x 130 gives 87 / 78 = 1, the middle box.
    const int32_t choice = std::clamp((MainCanvas::px - cx) / kRowStep, 0, 2);
    // The bands are tested from top to bottom and the first that holds the pointer wins. They
    // surround the rows as paint places them, so moving a row means moving its band too.
    if (MainCanvas::isPointerHoldIn(cx, 15, 234, 80)) {
        focusRow = 0;
        nameField->setFocus(true);
    } else if (MainCanvas::isPointerHoldIn(cx, wide ? 70 : 80, 234, wide ? 45 : 65)) {
        focusRow = 1;
        chooseRace(choice);
    } else if (MainCanvas::isPointerHoldIn(cx, wide ? 115 : 145, 234, 65)) {
        focusRow = 2;
        if (choice != hairChoice) {
            hairChoice = choice;
            loadPreview();
        }
    }
}

void CreateCharacterScreen::updateKey() {
    updateFocusRowKeys();
    updateTouch();
    if (!isKeyboardShowing()) ScreenBase::updateKey();
    // Clearing comes last, so that the row keys and the base class have read a press before it is
    // dropped, and one press acts once.
    MainCanvas::clearKeyHold();
    MainCanvas::clearKeyPressed();
}

void CreateCharacterScreen::perform(int32_t action, std::shared_ptr<void>) {
    switch (action) {
        case ACTION_CREATE:
            createCharacter();
            break;
        case ACTION_BACK:
            goBack();
            break;
        case ACTION_CONFIRM_BACK:
            closeAndSelectServer();
            break;
        case ACTION_CANCEL_BACK:
            MainCanvas::endDialog();
            break;
        default:
            break;
    }
}

void CreateCharacterScreen::createCharacter() {
    const std::string name = nameField->getText();
    // Counts code points and not bytes, so a letter that takes two bytes in UTF-8 still counts as
    // one. Lengths 5 to 15 pass.
    const size_t length = CodePoints::count(name);
    if (length == 0) {
        MainCanvas::startOKDialog(TextTable::noCharacterNameText);
    } else if (length < 5) {
        MainCanvas::startOKDialog(TextTable::characterNameShortText);
    } else if (length > 15) {
        MainCanvas::startOKDialog(TextTable::characterNameLongText);
    } else {
        WaitInfo::showWait();
        // The request carries the hair's part id and not its index: race 2 with hair 1 sends 27.
        // The clamps keep both lookups inside the table.
        const auto r = static_cast<size_t>(std::clamp(race, 0, 2));
        const auto hair = static_cast<size_t>(std::clamp(hairChoice, 0, 2));
        RequestSender::getInstance().createCharacter(name, race, hairPartIds[r][hair]);
    }
}

// A guest is asked first, and the session stays open until the answer arrives as
// ACTION_CONFIRM_BACK. Other accounts close the session and leave at once.
void CreateCharacterScreen::goBack() {
    if (isGuestAccount()) {
        MainCanvas::startYesNoDialog(
            TextTable::loseGuestAccountText,
            std::make_shared<Command>(TextTable::yesCaption, listener, ACTION_CONFIRM_BACK, nullptr),
            std::make_shared<Command>(TextTable::noCaption, listener, ACTION_CANCEL_BACK, nullptr));
        return;
    }
    GameSession::getInstance().close();
    if (MainCanvas::serverSelectScreen) MainCanvas::serverSelectScreen->switchToMe();
}

void CreateCharacterScreen::closeAndSelectServer() {
    GameSession::getInstance().close();
    MainCanvas::endDialog();
    if (MainCanvas::serverSelectScreen) MainCanvas::serverSelectScreen->switchToMe();
}
