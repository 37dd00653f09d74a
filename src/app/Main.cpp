/*
 * Drives the program from the host's callbacks: start-up, ticks, frames and input, pause and quit.
 * startUp prepares the thread, platform flags and window; the first tick after the warm-up does
 * the one-time setup, which installs the hooks, creates the application and loads the pictures.
 * From then on tick advances the game and paintFrame feeds in input and draws, with two counters
 * keeping painting in step with updates. Both hand out the messages of the two sessions.
 */
#include "app/Main.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "actors/Char.h"
#include "actors/KeyboardInput.h"
#include "actors/MapItem.h"
#include "app/ChatInput.h"
#include "app/Command.h"
#include "app/CommandMenu.h"
#include "app/GameApp.h"
#include "app/InfoBubble.h"
#include "app/InputFormScreen.h"
#include "app/KeyCodes.h"
#include "app/MainCanvas.h"
#include "app/MainThreadQueue.h"
#include "app/SmallImage.h"
#include "app/SmallImageStore.h"
#include "app/UiSkin.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/AutoTravel.h"
#include "assistant/ChatCommands.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/InfoBar.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "foundation/FrameStrip.h"
#include "foundation/GuiScale.h"
#include "foundation/KeyCodeMap.h"
#include "foundation/NamedImageCache.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundEffects.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "login/WebTextFetch.h"
#include "net/ClientInfo.h"
#include "net/GameSession.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "net/SessionReader.h"
#include "panel/TabPanel.h"
#include "platform/App.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SecretKeyStore.h"
#include "platform/Thread.h"
#include "play/GameScreen.h"
#include "world/GuideHand.h"
#include "world/NpcTextBubble.h"
#include "world/PictureEffect.h"
#include "world/TileMap.h"

using platform::GuiEvent;

void Main::setPlatformFlags() {
    auto kind = platform::App::kind();
    // Desktop is the fallback: a platform that is neither Android nor IPhone counts as PC.
    isPC = true;
    if (kind == platform::App::Kind::Android || kind == platform::App::Kind::IPhone) {
        isPC = false;
        if (kind == platform::App::Kind::IPhone) IphoneVersionApp = true;
    }
}

// Lower layers call upward only through these function slots, so they need not include the game's
// classes. Run it before GameApp is constructed.
void Main::installHooks() {
    GameApp::messageHandler = MessageDispatcher::getInstance();
    TextTable::onLanguageSet = ServerSelectScreen::onLanguageSet;
    // net/: the sessions and the request sender reach the shell and the game through these.
    SessionReader::onConnectSecondSession = MainCanvas::connectSecondSession;
    ClientInfo::platformInfo = MainCanvas::getPlatformInfo;
    RequestSender::onConnect = MainCanvas::connect;
    RequestSender::onCharMove = Char::sendOwnMove;
    RequestSender::ownCharacterState = [] { return Char::getOwnCharacter()->state; };
    RequestSender::onChatCommand = [](const std::string& text) {
        // The travel handler is asked first; the training handler sees the text only when travel
        // did not take it.
        return AutoTravel::handleChatCommand(text) || AutoTrainConfig::handleCommand(text);
    };
    GameScreen::onTypedCommand = ChatCommands::handle;
    // foundation/ (and the icon store it handed up to app/)
    RecordStore::isKeptRecord = AutoAssistant::isKeptRecord;
    SysUtil::onCreateImage = MainCanvas::loadImage;
    SysUtil::onOpenUrl = GameApp::platformRequest;
    SysUtil::onPaintMapEffects = GameScreen::paintFlyTexts;
    FrameStrip::onLoadEffectPicture = PictureEffect::loadPicture;
    NamedImageCache::onRequestImage = [](const std::string& name) {
        RequestSender::getInstance().requestImageByName(name);
    };
    SoundEffects::onToggleAccessories = [] { RequestSender::getInstance().request24(); };
    SoundEffects::onBuildSettingTexts = TabPanel::buildSettingTexts;
    SoundEffects::onBuildMenuOptionTexts = TabPanel::buildMenuOptionTexts;
    SoundEffects::onBackToLoginScreen = TabPanel::backToLoginScreen;
    SmallImage::isPoseImage = [](int32_t id) { return Char::getOwnCharacter()->hasPoseHit(id); };
    SmallImageStore::isPlayScreenShown = [] {
        // With no current screen the answer is false and the play screen is not asked for.
        return MainCanvas::currentScreen && MainCanvas::currentScreen == GameScreen::getInstance();
    };
    // app: the shell's widgets reach the game through these.
    GameApp::showFirstScreen = SplashScreen::show;
    ChatInput::openKeyboard = KeyboardInput::open;
    Command::performDefault = [](int32_t action, std::shared_ptr<void> p) {
        GameScreen::getInstance()->perform(action, std::move(p));
    };
    Command::flarePicture = MapItem::getFlarePicture;
    CommandMenu::isScreenFlashing = [] { return GameScreen::flashToDragon && GameScreen::flashOn; };
    CommandMenu::onOpen = NpcTextBubble::dropTextBubbles;
    CommandMenu::dropPanelBubble = [](const std::shared_ptr<TabPanel>& panel) {
        if (panel) panel->npcBubble = nullptr;
    };
    CommandMenu::takePanelBubbleTouch = [] {
        const auto& panel = MainCanvas::panel;
        // The bubble has first claim on the touch. The panel's popup drag is tried only when the
        // bubble took nothing and a panel exists.
        return NpcTextBubble::takeHeldPointer(panel ? panel->npcBubble : nullptr) ||
               (panel && panel->takePopupDrag());
    };
    CommandMenu::onCancel = [] { Char::npcBubble = nullptr; };
    InfoBubble::mapWidth = TileMap::pixelWidth;
    InfoBubble::isOutOfSight = GuideHand::isBubbleOutOfSight;
    InfoBubble::onAutoShow = GuideHand::autoShowBubble;
    InputFormScreen::playScreen = GameScreen::getInstance;
}

void Main::startUp() {
    // Repeated calls do nothing, so the window size is chosen once.
    if (started) return;
    if (platform::Thread::currentName() != "Main") platform::Thread::setCurrentName("Main");
    // Whichever thread calls startUp becomes the main thread; its name is the mark the platform
    // layer is given for it.
    mainThreadName = platform::Thread::currentName();
    platform::Thread::setMainName(mainThreadName);
    started = true;
    // onQuit stops this queue, so a new start has to open it again.
    MainThreadQueue::restart();
    // The keyring may wait for the user: its answer is awaited here, a bounded time, and never in a tick.
    platform::SecretKeyStore::prepare();
    // Needed before the isPC test below; setsizeChange sets the flags again later.
    setPlatformFlags();
    platform::Host::disableScreenSleep();
    if (isPC) {
        screenLevel = RecordStore::loadInt("levelScreenKN");
        // Only a stored 1 selects the small window; any other value, such as the -1 doClearRMS can
        // store, gives 1024 by 600.
        if (screenLevel == 1) {
            platform::Host::setResolution(720, 320, false);
        } else {
            platform::Host::setResolution(1024, 600, false);
        }
    }
}

void Main::setsizeChange() {
    // tick calls this every time, and the flag lets the body run once.
    if (isSizeSet) return;
    platform::Host::setLandscapeLeft();
    platform::Host::setRunInBackground(true);
    platform::Host::setTargetFrameRate(40);
    platform::Host::setAutoLayout(false);
    if (!main) main = this;
    // Set before the loading steps, so a step that throws is not repeated by the next tick.
    isSizeSet = true;
    GuiScale::init();
    setPlatformFlags();
    if (isPC) platform::Host::setFullScreen(false);
    auto kind = platform::App::kind();
    // The order matters, as later lines override earlier ones: a desktop ends with 4 even if
    // isWindowsPhone is set, Android and IPhone with 2. The value 6 is not copied to
    // SysUtil::clientType.
    if (isWindowsPhone) typeClient = 6;
    if (isPC) typeClient = SysUtil::clientType = 4;
    if (IphoneVersionApp) typeClient = SysUtil::clientType = 2;
    if (kind == platform::App::Kind::Android) typeClient = SysUtil::clientType = 2;
    g = std::make_shared<DrawContext>();
    // Must come before GameApp: its constructor passes messageHandler to both sessions, starts the
    // canvas and calls showFirstScreen if it is set.
    installHooks();
    midlet = std::make_shared<GameApp>();
    TileMap::loadShadowPictures();
    UiSkin::loadTextures();
    InfoBubble::loadImages();
    GameScreen::loadHudPictures();
    InfoBar::getInstance();
    InfoBar::resetArrays();
    TabPanel::loadImages();
    CommandMenu::loadImages();
    // Reads isPC, so the platform flags must be final by now.
    KeyCodes::initPcKeys();
    SoundEffects::loadSounds(TileMap::mapId);
}

void Main::tick() {
    RecordStore::update();
    SoundPlayer::update();  // plays, stops or loads what another thread asked for
    tickCount += 1;
    // Until the warm-up is over only records and sound are served. If warmUpTicks were 10, ticks 1
    // to 9 would stop here and the tenth would go on.
    if (tickCount < warmUpTicks) return;
    // Also here, so that the tick's update and the frame after it show the newest positions.
    handOutBudget = GameSession::kHandOutBudget;
    handOutMessages();
    setsizeChange();
    // Lets paintFrame draw again; see the counter test there.
    updateCount += 1;
    KeyboardInput::update();
    if (GameApp::canvas) GameApp::canvas->update();
    WebTextFetch::update();
    // The assistant rests while a login is awaited, even when it is switched on.
    if (AutoAssistant::isEnabled && !MainCanvas::isAwaitingLogin) runAssistant();
    // Also while the switch is off: the reconnect task runs on the login screens.
    AssistantTasks::resume();
    f += 1;
    // Runs from 0 to 8 and starts over, a round of nine ticks.
    if (f > 8) f = 0;
}

void Main::runAssistant() {
    // A failing step ends this tick's assistant work only; the next tick runs it again.
    try {
        // Travel goes first, so the isTravelling test below already sees a journey that began or
        // ended in this tick. An exception here skips the remaining steps.
        AutoTravel::tick();
        AutoAssistant::tick();
        ChatRemoteControl::update();
        if (!AutoTravel::isTravelling) AutoTrainConfig::tick();
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("assistant tick: ") + e.what());
    }
}

void Main::paintFrame(const GuiEvent& event) {
    // The same limit as in tick, so no input or painting reaches the game before its setup.
    if (tickCount < warmUpTicks) return;
    // Input is read on every event, even when no frame is painted for it.
    readInput(event);
    handOutMessages();
    // Painting gets at most one frame ahead of updating: with both counters at 5 a repaint draws
    // and makes paintCount 6, and further repaints are skipped until updateCount is 6 too.
    if (event.type == GuiEvent::Type::Repaint && paintCount <= updateCount) {
        if (GameApp::canvas && g) GameApp::canvas->paint(*g);
        platform::Host::markFramePainted();
        paintCount += 1;
        if (g) g->reset();
    }
}

void Main::handOutMessages() {
    // The main session is served before the second one.
    GameSession::getInstance().update(handOutBudget);
    SecondSession::getInstance().update(handOutBudget);
}

void Main::readInput(const GuiEvent& event) {
    const auto& in = event.input;
    const int32_t zoom = DrawContext::zoomLevel;
    const float screenHeight = static_cast<float>(platform::Host::screenHeight());
    auto canvasX = [&] { return static_cast<int32_t>(in.pointerX / static_cast<float>(zoom)); };
    auto canvasY = [&] {
        // The host measures y from the bottom, the canvas from the top. With height 600, zoom 2
        // and pointerY 100, the canvas gets 250.
        return static_cast<int32_t>((screenHeight - in.pointerY) / static_cast<float>(zoom));
    };
    // Separate tests, not a chain: one event can report a press, a drag and a release, in that
    // order.
    if (in.buttonDown) MainCanvas::pointerPressed(canvasX(), canvasY());
    if (in.buttonHeld) MainCanvas::pointerDragged(canvasX(), canvasY());
    if (in.buttonUp) MainCanvas::pointerReleased(canvasX(), canvasY());
    if (event.type == GuiEvent::Type::KeyDown) {
        int32_t code = KeyCodeMap::toGameKey(event.key);
        // The two shifted keys are tested first, since the key map is given only the key and not
        // the shift state. 95 and 64 are the character codes of the underscore and the at sign.
        if (in.shiftHeld && event.key == platform::Key::Minus) {
            MainCanvas::keyPressed(95);
        } else if (in.shiftHeld && event.key == platform::Key::Num2) {
            MainCanvas::keyPressed(64);
        } else if (code != 0) {
            // Code 0 means the key has no game meaning and is dropped.
            MainCanvas::keyPressed(code);
        }
    }
    if (event.type == GuiEvent::Type::KeyUp) {
        int32_t code = KeyCodeMap::toGameKey(event.key);
        if (code != 0) MainCanvas::keyReleased(code);
    }
    if (isPC) {
        // Truncation goes toward zero in both directions: 0.25 becomes 2, -0.25 becomes -2, and
        // anything smaller than 0.1 becomes 0.
        MainCanvas::scrollWheel(static_cast<int32_t>(std::trunc(in.wheel * 10.0f)));
        MainCanvas::pointerMove(static_cast<int32_t>(in.pointerX) / zoom,
                                (platform::Host::screenHeight() - static_cast<int32_t>(in.pointerY)) / zoom);
    }
}

void Main::onPause(bool paused) {
    isResume = false;
    if (!paused) isResume = true;
    // Pausing during a blocking wait ends the program. The flag is not cleared here, so once it is
    // set a later resume quits as well.
    if (paused && MainCanvas::isBlockingWait()) isQuitApp = true;
    if (isQuitApp) platform::App::quit();
}

void Main::onQuit() {
    platform::Log::warning("APP QUIT");
    // No tick will serve the queue again: its waiting callers learn that at once.
    MainThreadQueue::stop();
    // Waiting callers are released and tasks dropped before the sessions close.
    AssistantTasks::dropAll();
    GameSession::getInstance().close();
    SecondSession::getInstance().close();
    if (isPC) platform::App::quit();
}

void Main::doClearRMS() {
    if (!isPC) return;
    // Saved records are kept only while the zoom level matches the one they were stored under.
    if (RecordStore::loadInt("lastZoomlevel") != DrawContext::zoomLevel) {
        RecordStore::clearAll();
        // Both values are written after the clearing, which could otherwise wipe them; without the
        // new zoom level the next call would clear everything again.
        RecordStore::saveInt("lastZoomlevel", DrawContext::zoomLevel);
        RecordStore::saveInt("levelScreenKN", main ? main->screenLevel : -1);
    }
}

// The host runs the quit step once and then stops; phones would finish their activity.
void Main::setTimeScale(float scale) {
    platform::Host::setTimeScale(scale);
    // Read back from the host, so the field holds the scale in force even if the host adjusted the
    // request.
    timeScale = platform::Host::timeScale();
}

void Main::exit() {
    platform::App::quit();
}

void Main::logResourceFolder() {
    namespace fs = std::filesystem;
    const fs::path dir = platform::Paths::resourceDir();
    platform::Log::info("resources from " + dir.string());
    std::error_code error;
    // The error_code form does not throw: a folder that cannot be examined counts as missing and
    // only leads to a warning.
    if (!fs::is_directory(dir, error)) {
        platform::Log::warning("the resource folder " + dir.string() +
                               " does not exist: no pictures, fonts or sounds (set RPG_RES_DIR)");
        return;
    }
    // Pictures come from the folder of zoom level 2, the level of every run (set later, at start-up).
    const std::vector<std::string> folders = {"x2", "FontSys", "music", "sound"};
    // One of the four folders is enough to stay quiet; a partly filled resource folder gives no
    // warning.
    const bool anyFound = std::any_of(folders.begin(), folders.end(),
                                      [&](const auto& name) { return fs::is_directory(dir / name, error); });
    if (!anyFound) {
        std::string names;
        // Builds "x2/, FontSys/, music/, sound/", with no comma before the first name.
        for (const auto& name : folders) names += (names.empty() ? "" : ", ") + name + "/";
        platform::Log::warning("the resource folder " + dir.string() + " holds none of " + names +
                               ": no pictures, fonts or sounds");
    }
}
