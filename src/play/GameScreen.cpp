/*
 * Creates the play screen on demand, prepares it for display, empties the map's lists and routes
 * command ids to their actions. Much of its state is static and outlives the instance, so a screen
 * made after clearInstance finds the same bars, menu picture and lists. perform acts on a few ids
 * itself before passing them on, and initScreenParts resets the two marker slots that
 * addSpecialMarker fills.
 */
#include "play/GameScreen.h"

#include "actors/EffectBase.h"
#include "actors/TransportShip.h"
#include "app/Command.h"
#include "app/MainCanvas.h"
#include "assistant/InfoBar.h"
#include "foundation/GameMath.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "login/ServerSelectScreen.h"
#include "net/RequestSender.h"
#include "play/SkillSlotChoice.h"
#include "world/BackgroundLayers.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"
#include <algorithm>
#include <cstdlib>

#include "app/MainCanvas.h"
#include "foundation/DrawContext.h"

std::shared_ptr<GameScreen> GameScreen::getInstance() {
    if (!instance) instance = std::make_shared<GameScreen>();
    return instance;
}

GameScreen::GameScreen() {
    if (!infoBar) infoBar = std::make_shared<InfoBar>();
    if (!chatBar) chatBar = std::make_shared<InfoBar>();
    if (!menuButtonImage) menuButtonImage = MainCanvas::loadImage("/mainImage/myTexture2dmenu.png");
    menuCommand = std::make_shared<Command>("menu", 11000);
    menuCommand->image = menuButtonImage;
    // The width is the picture's plus 20, or just 20 when there is no picture.
    menuCommand->w = (menuButtonImage ? menuButtonImage->getWidth() : 0) + 20;
    menuCommand->x = 0;
    menuCommand->y = MainCanvas::isTouch ? 50 : screenHeight - 30;
    if (MainCanvas::isTouch) {
        right.reset();
    } else {
        focusCommand = std::make_shared<Command>("", 11001);
        focusCommand->image = MainCanvas::loadImage("/mainImage/myTexture2dfocus.png");
        focusCommand->x = screenWidth - 32;
        focusCommand->y = screenHeight - 32;
        right = focusCommand;
    }
    hudMode = 1;
}

void GameScreen::clearMapLists() {
    chars.clear();
    TransportShip::ships.clear();
    items.clear();
    EffectBase::worldEffects.clear();
    EffectBase::worldEffectsLate.clear();
    EffectBase::detailEffects.clear();
    EffectBase::groundEffects.clear();
    EffectBase::targetEffects.clear();
    mobs.clear();
    npcs.clear();
    Char::getOwnCharacter()->moveSteps.clear();
}

std::shared_ptr<Mob> GameScreen::findMob(int32_t mobId) {
    for (const auto& mob : mobs) {
        if (mob && mob->mobId == mobId) return mob;
    }
    return nullptr;
}

void GameScreen::switchToMe() {
    serverNotices.clear();
    ServerSelectScreen::isStartMenu = false;
    if (BackgroundLayers::isRaining()) SoundEffects::playGameMusic();
    Char::isLoadingMap = false;
    // This must read hideHud before it is cleared below: the request is left out when the screen
    // comes back from a state with the HUD hidden.
    if (!hideHud) RequestSender::getInstance().request39();
    if (TileMap::isMap39To41()) clearCreationFlag();
    isInfoBarShown = true;
    for (const auto& bar : {infoBar, chatBar}) {
        if (bar) bar->isEnabled = true;
    }
    resetScreenState();
    wasShown = true;
    hideHud = false;
    ScreenBase::switchToMe();
}

void GameScreen::clearCreationFlag() {
    // The right soft key is dropped once per raised flag; without the flag it stays as it is.
    if (!CreateCharacterScreen::justOpenedByServer) return;
    CreateCharacterScreen::justOpenedByServer = false;
    right.reset();
}

void GameScreen::perform(int32_t action, std::shared_ptr<void> p) {
    if (action == 11000) openMainPanel();
    if (action == 8002) doFire(true);
    // The answers to the question about fusing with the disciple for ever.
    if (action == 888351) {
        RequestSender::getInstance().sendByte108(5);
        MainCanvas::endDialog();
    }
    if (action == 2001) MainCanvas::endDialog();
    // For these two ids p must really hold a SkillSlotChoice, since the static cast checks
    // nothing; 11120 fills the on-screen row, 11121 the key row.
    if (action == 11120 || action == 11121) {
        const auto choice = std::static_pointer_cast<SkillSlotChoice>(p);
        if (!choice) return;
        auto& row = action == 11120 ? onScreenSkills : keySkills;
        placeSkillInSlot(row, choice->skill, std::atoi(choice->slot.c_str()));
    }
    // Ids handled above reach this line too; the screen's handler runs just when the assistant's
    // returns false.
    if (!performAssistantAction(action)) performScreenAction(action, p);
}

void GameScreen::initScreenParts() {
    if (!markerPicturesLoaded) {
        for (size_t i = 0; i < markerPictures.size(); ++i)
            markerPictures[i] = MainCanvas::loadImage("/e/sp" + std::to_string(i) + ".png");
        markerPicturesLoaded = true;
    }
    markerX = markerY = markerFrame = markerStepX = {0, 0};
    // Age -1 frees both slots, so markers still rising are dropped.
    markerAge = {-1, -1};
    GameMath::initTables();
}

bool GameScreen::addSpecialMarker(int32_t x, int32_t y, int32_t stepX) {
    // Slot 0 is taken when free, else slot 1: ages {-1, 5} give slot 0 and {5, -1} slot 1, while
    // {5, 7} picks slot 1, finds it busy and returns false.
    const size_t slot = markerAge[0] != -1 ? 1 : 0;
    if (markerAge[slot] != -1) return false;
    markerAge[slot] = 0;
    markerStepX[slot] = stepX;
    markerX[slot] = x;
    markerY[slot] = y;
    return true;
}


