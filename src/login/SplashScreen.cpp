/*
 * Shows the logo, then does the start-up work once and leaves a spinner on screen. Both update and
 * paint go by frameCounter, so the work starts and the picture changes at the same count,
 * logoTicks. That work ends with loading the server list. selectServer turns the stored or newly
 * chosen index into the address, language and name, then connects.
 */
#include "login/SplashScreen.h"

#include "app/GameApp.h"
#include "app/MainCanvas.h"
#include "foundation/BitmapFont.h"
#include "foundation/DrawContext.h"
#include "foundation/GameMath.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "world/TileMap.h"

SplashScreen::SplashScreen() = default;

std::shared_ptr<SplashScreen> SplashScreen::create() {
    auto screen = std::make_shared<SplashScreen>();
    instance = screen;
    return screen;
}

void SplashScreen::show() {
    loadLogo();
    // The counter is static while isStarted belongs to one screen: without the reset, a count
    // already past 30 would never equal logoTicks and the start-up work would not run.
    resetFrameCounter();
    MainCanvas::currentScreen = create();
}

void SplashScreen::loadLogo() {
    logo = MainCanvas::loadImage("/gamelogo.png");
}

void SplashScreen::update() {
    if (frameCounter == logoTicks && !isStarted) start();
    frameCounter += 1;
    ServerSelectScreen::updateCommand();
}

void SplashScreen::start() {
    isStarted = true;
    // A missing or empty record keeps the current setting; otherwise only a first byte of 1 means
    // on. The sounds loaded next depend on it.
    if (const auto stored = RecordStore::loadBytes("isPlaySound"); stored && !stored->empty())
        MainCanvas::isPlaySound = stored->front() == 1;
    if (MainCanvas::isPlaySound) SoundEffects::loadSounds(TileMap::mapId);
    SoundEffects::buildSettingTexts();
    ServerSelectScreen::loadServerList();
}

void SplashScreen::paint(DrawContext& g) {
    if (logo && frameCounter < logoTicks) {
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
        g.drawImage(logo, MainCanvas::hw, MainCanvas::hh,
                    DrawContext::ANCHOR_CENTER_X | DrawContext::ANCHOR_CENTER_Y);
    }
    if (frameCounter >= logoTicks) {
        g.setColor(0x000000);
        g.fillRect(0, 0, MainCanvas::w, MainCanvas::h);
        MainCanvas::paintLoadingIcon(MainCanvas::hw, MainCanvas::hh, g);
        if (ServerSelectScreen::clearDataCommand && BitmapFont::tahoma_7_white)
            BitmapFont::tahoma_7_white->drawStringShadow(g, TextTable::clearDataText, MainCanvas::w - 2,
                                                         MainCanvas::h - 15, BitmapFont::ALIGN_RIGHT,
                                                         BitmapFont::tahoma_7_grey);
    }
}

int32_t SplashScreen::chooseNewServer() {
    if (ServerSelectScreen::defaultServer != -1) return ServerSelectScreen::defaultServer;
    const auto& counts = ServerSelectScreen::languageCounts;
    int32_t first = 0;
    // Adds up the groups before the current language's: with counts 3, 2, 4 and language 2, first
    // is 5 and own is 4.
    for (int32_t i = 0; i < TextTable::language && i < static_cast<int32_t>(counts.size()); ++i)
        first += counts.at(i);
    const int32_t own = TextTable::language >= 0 && TextTable::language < static_cast<int32_t>(counts.size())
                            ? counts.at(TextTable::language)
                            : 0;
    return first + GameMath::randomRange(0, own);
}

void SplashScreen::selectServer() {
    const int32_t count = static_cast<int32_t>(ServerSelectScreen::serverNames.size());
    if (count == 0) {
        MainCanvas::startOKDialog(TextTable::restartText);
        return;
    }
    int32_t choice = RecordStore::loadInt("svselect");
    // Catches a stored index the list no longer has, such as 6 with 5 servers. The replacement is
    // saved, so the next start keeps it.
    if (choice < 0 || choice >= count) {
        choice = chooseNewServer();
        // An empty group at the end of the list (or a stale default) points past it.
        if (choice < 0 || choice >= count) choice = 0;
        RecordStore::saveInt("svselect", choice);
    }
    ServerSelectScreen::selectedServer = choice;
    // connect takes no arguments, so the address has to be in GameApp before it runs.
    GameApp::host = ServerSelectScreen::serverHosts.at(choice);
    GameApp::port = ServerSelectScreen::portAt(choice);
    TextTable::setLanguage(ServerSelectScreen::serverLanguages.at(choice));
    LoginScreen::serverName = ServerSelectScreen::serverNames.at(choice);
    MainCanvas::connect();
}
