/*
 * Drives the client one step at a time through the static platform::Host and returns the client's
 * static state to fixed start values around each run. Construction resets, opens the host and
 * makes main_ its listener; destruction detaches, closes and resets again. The client is started
 * before it is ticked, which warmUp does in one call. Input methods change input_ and then send it
 * with an event, so its held parts last from call to call, while endFrame drops the one-frame
 * marks. resetClientState calls the smaller reset helpers; where several write the same static,
 * the last write stands.
 */
#include "support/HeadlessHost.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "actors/BeanTreeNpc.h"
#include "actors/BigMob.h"
#include "actors/BossMonster.h"
#include "actors/Char.h"
#include "actors/ClanImage.h"
#include "actors/Effect.h"
#include "actors/EffectBase.h"
#include "actors/EffectCharacter.h"
#include "actors/EffectManager.h"
#include "actors/GiantMob.h"
#include "actors/MapItem.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/PanelMessage.h"
#include "actors/SkillRegistry.h"
#include "actors/TemplateRegistry.h"
#include "actors/TransportShip.h"
#include "actors/TwoFormBoss.h"
#include "app/ChatInput.h"
#include "app/GameApp.h"
#include "app/InfoBubble.h"
#include "app/KeyCodes.h"
#include "app/MainCanvas.h"
#include "app/MainThreadQueue.h"
#include "app/SmallImageStore.h"
#include "app/WaitInfo.h"
#include "assistant/AssistantTasks.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/TravelRunner.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "foundation/GuiScale.h"
#include "foundation/NamedImageCache.h"
#include "foundation/ScreenMetrics.h"
#include "foundation/SoundEffects.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"
#include "foundation/TextTable.h"
#include "login/LoginScreen.h"
#include "login/RegistrationScreen.h"
#include "login/ServerSelectScreen.h"
#include "login/SplashScreen.h"
#include "net/GameSession.h"
#include "net/MessageListener.h"
#include "net/RequestSender.h"
#include "net/SecondSession.h"
#include "assistant/AutoTravel.h"
#include "panel/TabPanel.h"
#include "platform/Host.h"
#include "play/GameScreen.h"
#include "support/AssistantState.h"
#include "support/BackgroundState.h"
#include "support/TextTableEntries.h"
#include "world/BackgroundItem.h"
#include "world/BackgroundLayers.h"
#include "world/CreateCharacterScreen.h"
#include "world/EffectList.h"
#include "world/GuideHand.h"
#include "world/MapTables.h"
#include "world/NpcTextBubble.h"
#include "world/RadarScreen.h"
#include "world/TileMap.h"
#include "world/TravelShipScreen.h"
#include "world/TwoFieldScreen.h"

namespace testsupport {
namespace {
// Takes the messages an earlier session left for the main thread; a new run has none.
class DroppingListener : public MessageListener {
  public:
    void onMessage(const std::shared_ptr<NetMessage>&) override {}
    void onConnectionFail(bool) override {}
    void onDisconnected(bool) override {}
    void onConnectOK(bool) override {}
};

// Empties the session's received queue through a listener that ignores what it gets, so leftovers
// reach no real handler. The loop ends only at a count of 0, which is why the caller closes the
// session first.
void dropReceived(GameSession& session) {
    session.setHandler(std::make_shared<DroppingListener>());
    // One hand-out has a time budget, so a long backlog takes several; the caller has lifted the hold.
    while (session.receivedCount() > 0) session.update();
    session.setHandler(nullptr);
}
}  // namespace

namespace {
// Covers the map, the play screen, effects and the screens opened from them. resetClientState
// calls it before the game data, monster, assistant and input resets, so a static that those write
// too ends with their value, not with this one.
void resetWorldState() {
    GameScreen::clearMapLists();
    Char::clearOwnCharacter();
    // The disciple lives for the whole run: its lists, power and last order start empty again.
    const auto disciple = Char::getOwnDisciple();
    disciple->bodyItems.clear();
    disciple->skillSlots.clear();
    disciple->power = 0;
    disciple->discipleMode = 0;
    Char::itemTimes.clear();
    // The clan's message list, which the bean giving walks.
    PanelMessage::messages.clear();
    EffectBase::removeQueue.clear();
    EffectManager::effects.clear();
    Effect::dataCache.clear();
    Effect::loadedDataIds.clear();
    Effect::dataAskedAt.clear();
    Effect::inUseDataIds.clear();
    GameScreen::effectTemplates.clear();
    GameScreen::skillPaints.clear();  // the game data load fills it
    GameScreen::arrowPaints.clear();
    GameScreen::dartTemplates.clear();
    // The state array rests at -1, unlike the number arrays in the loop below, which rest at 0.
    GameScreen::flyTextState.fill(-1);
    GameScreen::flyTextText.fill("");
    // The list holds pointers, so fill reaches the statics themselves and not copies. A braced
    // list needs one common type, so an array of another element type or length cannot join it.
    for (auto* slots :
         {&GameScreen::flyTextX, &GameScreen::flyTextY, &GameScreen::flyTextKind, &GameScreen::flyTextDx,
          &GameScreen::flyTextDy, &GameScreen::flyTextLimit, &GameScreen::flyTextHold})
        slots->fill(0);
    GameScreen::darkOverlay = false;
    GameScreen::darkColour = 0;
    // The play screen's frame: flashes, bars, switches and the step hook.
    GameScreen::flashOn = GameScreen::flashToDragon = GameScreen::noticeDark = GameScreen::clanNews = false;
    GameScreen::whiteFlash = false;
    GameScreen::whiteFlashRadius = GameScreen::whiteFlashStep = GameScreen::whiteFlashX = 0;
    GameScreen::bossBarPercent = 0;
    GameScreen::mapProgress = GameScreen::treeFallCount = 0;
    GameScreen::treeFall = false;
    GameScreen::battle.reset();
    // A step hook left by one test would otherwise still be called in the next, possibly with
    // captures that are gone.
    GameScreen::onPaintStep = nullptr;
    ScreenBase::pressedButton = ScreenBase::hoverButton = -1;
    AutoAssistant::isHideMobs = AutoAssistant::isHidePlayers = AutoAssistant::isShowBossesOnly = false;
    AutoAssistant::isHideItems = false;
    // runFor takes its pace from the host's tick interval, which follows the time scale. A scale
    // left over from an earlier test would change how many ticks the same span of time gives.
    Main::setTimeScale(1.0f);
    for (auto* list : {&EffectList::levelZero, &EffectList::levelOne, &EffectList::otherLevel}) list->clear();
    GameScreen::targetEffectCount = 0;
    GameScreen::smallTimers.clear();
    GameScreen::serverNotices.clear();
    GameScreen::secondChar.reset();
    GameScreen::screenWidth = GameScreen::screenHeight = GameScreen::halfWidth = GameScreen::halfHeight = 0;
    GameScreen::twoThirdsHeight = GameScreen::sixthWidth = GameScreen::heightLess120 = 0;
    GameScreen::tilesAcross = GameScreen::tilesDown = 0;
    GameScreen::cmx = GameScreen::cmy = GameScreen::camTargetX = GameScreen::camTargetY = 0;
    GameScreen::camVelX = GameScreen::camVelY = GameScreen::camFracX = GameScreen::camFracY = 0;
    GameScreen::camMaxX = GameScreen::camMaxY = 0;
    GameScreen::firstTileCol = GameScreen::firstTileRow = GameScreen::lastTileCol = GameScreen::lastTileRow = 0;
    GameScreen::hideHud = GameScreen::wasShown = GameScreen::isInfoBarShown = false;
    GameScreen::hudMode = 1;
    GameScreen::holdReleaseTicks = 0;
    GameScreen::timingState = 0;
    GameScreen::timingStart = GameScreen::timingEnd = 0;
    GameScreen::shakeCount = 0;
    GameScreen::keySkills.fill(nullptr);
    GameScreen::isSkillListMode = false;
    GameScreen::skillListIndex = -1;
    GameScreen::onScreenSkills.fill(nullptr);
    GameScreen::skillBarX = 0;
    GameScreen::padMode = GameScreen::autoAttackOn = false;
    GameScreen::lastBeanMillis = 0;
    GameScreen::taskNpcTable.clear();
    GameScreen::taskMapTable.clear();
    GameScreen::chatLineIndex = -1;
    GameScreen::targetMarkerCooldown = 0;
    GameScreen::walkMarkerPending = false;
    GameScreen::walkMarkerEffect.reset();
    GameScreen::nameMarkFlag = 0;
    GameScreen::serverTimeOffset = 0;
    // Targeting, skills, the fire action and the server-driven operations.
    GameScreen::autoFireTicks = 0;
    GameScreen::bossFocusOn = GameScreen::bossFocusBlocked = false;
    GameScreen::captchaMob.reset();
    GameScreen::walkGroundFound = GameScreen::walkMarkerOnTarget = false;
    GameScreen::walkTargetX = GameScreen::walkTargetY = GameScreen::walkMarkerY = GameScreen::walkMarkerTicks = 0;
    GameScreen::whiteFlash = false;
    GameScreen::whiteFlashX = GameScreen::whiteFlashRadius = GameScreen::whiteFlashStep = 0;
    for (auto* zone : {&GameScreen::zoneIds, &GameScreen::zoneStates, &GameScreen::zonePlayers, &GameScreen::zoneCapacity})
        zone->clear();
    GameScreen::zoneTop1Names.clear();
    GameScreen::zoneTop2Names.clear();
    GameScreen::zoneTop1Values.clear();
    GameScreen::zoneTop2Values.clear();
    GameScreen::countdownStart = GameScreen::countdownNow = 0;
    GameScreen::countdownSeconds = 0;
    GameScreen::panelListSelection = 0;
    GameScreen::popupX = GameScreen::popupY = 0;
    GameScreen::popupW = 140;
    GameScreen::popupH = 160;
    GameScreen::flagTable.clear();
    GameScreen::noticeDark = GameScreen::noticeRunning = false;
    GameScreen::noticeX = GameScreen::noticeWidth = 0;
    GameScreen::tradeRequestCharId = -1;
    AutoTrainConfig::isAutoAttackMobs = false;
    AutoAssistant::lagCountdown = 0;
    AutoAssistant::bossNoticeList.clear();
    GameScreen::markerAge = {-1, -1};
    GameScreen::letterNow = GameScreen::letterSecondMark = 0;
    GameScreen::letterSeconds = 0;
    GameScreen::mpBarHold = false;
    GameScreen::mpBarHoldTicks = 0;
    // The bars exist from the start, as in a started client.
    GameScreen::infoBar = std::make_shared<InfoBar>();
    GameScreen::chatBar = std::make_shared<InfoBar>();
    TileMap::width = TileMap::height = 0;
    TileMap::tiles.clear();
    TileMap::typeFlags.clear();
    TileMap::mapId = TileMap::zoneId = TileMap::tileSetId = TileMap::mapKind = 0;
    TileMap::mapName.clear();
    TileMap::planetId = 0;
    TileMap::darkFlag = false;
    TileMap::bgType = 0;
    // The loaded marks go to -1 while the ids themselves restart at 0, so the two differ and id 0
    // does not look as if it were loaded already. The same holds for loadedTileSetId below.
    TileMap::loadedBgId = TileMap::loadedBgType = -1;
    TileMap::backgroundItems.clear();
    TileMap::backgroundItemTemplates.clear();
    TileMap::typeFlagValues.clear();
    TileMap::typeTileIds.clear();
    TileMap::tilePictures.clear();
    TileMap::loadedTileSetId = -1;
    TileMap::waterFramesPicture = TileMap::waterFramesAltPicture = nullptr;
    TileMap::surfacePicture = TileMap::surfacePictureSet5 = TileMap::surfacePictureSet8 = nullptr;
    TileMap::waterLineY = 0;
    BackgroundLayers::layers.clear();
    AutoAssistant::isHideTerrain = false;
    CreateCharacterScreen::justOpenedByServer = false;
    CreateCharacterScreen::instance.reset();
    CreateCharacterScreen::nameField.reset();
    CreateCharacterScreen::race = CreateCharacterScreen::hairChoice = CreateCharacterScreen::focusRow = 0;
    MapTables::clear();
    TravelShipScreen::instance.reset();
    TravelShipScreen::shipPicture = TravelShipScreen::submarinePicture = nullptr;
    TwoFieldScreen::instance.reset();
    RadarScreen::instance.reset();
    RadarScreen::showAll = true;
    RadarScreen::allCards = ObjectList<RadarCard>();
    RadarScreen::usedCards = ObjectList<RadarCard>();
    RadarScreen::ownedCount = RadarScreen::totalCount = 0;
    RadarScreen::pageCardIds.fill(-1);
    RadarScreen::infoScroll = RadarScreen::infoHeight = 0;
    RadarScreen::buttonPress = {};
    RadarScreen::sparkleStrip = nullptr;
    RadarScreen::pictures = {};
    RadarScreen::picturesTried = {};
    MainCanvas::currentBgId = -1;
    MessageDispatcher::isQueueOnHold = false;
    // Map entry and arrival.
    GameScreen::beanTree.reset();
    GameScreen::zoneChangeAsked = GameScreen::isDarkened = false;
    GameScreen::dragonMapId = GameScreen::dragonZoneId = -1;
    TileMap::bgId = 0;
    TileMap::waypoints.clear();
    InfoBubble::bubbles.clear();
    AutoAssistant::isNoJumpOnEnter = false;
    AutoAssistant::isEnteringZone = false;
    Char::movementLocked = false;
    Char::exitRequested = false;
    NamedImageCache::table.clear();
    // The dispatcher is a single instance that outlives the test, so a map message it still keeps
    // has to be dropped by hand.
    MessageDispatcher::getInstance()->pendingMapMessage = nullptr;
    // The HUD's layout, switches and input marks.
    GameScreen::chatX = GameScreen::chatY = GameScreen::fireX = GameScreen::fireY = 0;
    GameScreen::focusX = GameScreen::focusY = GameScreen::skillBarY = 0;
    GameScreen::skillSlotSize = 30;
    GameScreen::skillX.clear();
    GameScreen::skillY.clear();
    GameScreen::hudEnabled = false;
    GameScreen::skillCount = 0;
    GameScreen::letterWidth = 40;
    GameScreen::touchPad.reset();
    GameScreen::captchaLetters.clear();
    GameScreen::captchaLetterMarks.clear();
    GameScreen::captchaMob.reset();
    GameScreen::noticeX = 0;
    GameScreen::showNotices = true;
    GameScreen::beanCount = 0;
    ScreenBase::pressedButton = ScreenBase::hoverButton = -1;
    DrawContext::keyboardShift = 0;
    MainCanvas::pointerTrail = {};
    MainCanvas::pointerTrailIndex = 0;
}

// The monster templates, their sheet caches and frame tables, and the effects monsters start.
void resetMobState() {
    // The templates and both id lists are emptied together: an id still listed as loaded would
    // stand for a template that is no longer there.
    Mob::templates.clear();
    Mob::loadedTemplateIds.clear();
    Mob::inUseTemplateIds.clear();
    Mob::hpBarPicture.reset();
    TwoFormBoss::sheet.reset();
    GiantMob::sheet.reset();
    BossMonster::sheet.reset();
    EffectBossMob::shadowBigPicture.reset();
    BigMob::shadowBigPicture.reset();
    MessageDispatcher::mobTemplateImages.clear();
    EffectManager::effects.clear();
    EffectBase::clearLists();
    TileMap::shadowPicture.reset();
}

// The game data the server's data messages load, as a client that has loaded none has it.
void resetGameData() {
    // Both halves of each version pair, the client's and the server's, go to 0, so they start out
    // equal and no difference from an earlier test remains between them.
    GameScreen::dataVersion = GameScreen::mapVersion = GameScreen::skillVersion = GameScreen::itemVersion = 0;
    GameScreen::serverDataVersion = GameScreen::serverMapVersion = GameScreen::serverSkillVersion =
        GameScreen::serverItemVersion = 0;
    GameScreen::charClasses.clear();
    GameScreen::skillNames.clear();
    GameScreen::serverValue = 0;
    GameScreen::powerLevelThresholds.clear();
    GameScreen::isAttacking = false;
    TemplateRegistry::clear();
    SkillRegistry::clear();
    // Restored from the default copy instead of emptied, because a client that has loaded no data
    // already has these heads.
    Char::animatedHeads = Char::defaultAnimatedHeads;
}

// The play screen's input beyond the HUD's layout: selections, walk marks, the assistant's rows and the
// journey, the revive.
void resetInputState() {
    GameScreen::popupIndex = GameScreen::listScrollIndex = GameScreen::panelListSelection = 0;
    GameScreen::chatLineScroller = Scroller{};
    GameScreen::walkGroundFound = GameScreen::walkMarkerOnTarget = false;
    GameScreen::walkMarkerY = GameScreen::walkMarkerTicks = 0;
    GameScreen::walkTargetX = GameScreen::walkTargetY = 0;
    GameScreen::autoFireTicks = 0;
    GameScreen::captchaText.clear();
    GameScreen::reviveCommand.reset();
    AutoAssistant::bossNoticeList.clear();
    AutoAssistant::isShowPlayersInfo = AutoAssistant::isShowPlayersInfoNoDisciples = false;
    AutoAssistant::isBossNotices = false;
    AutoAssistant::overlayPlayers.fill(nullptr);
    AutoAssistant::overlayPlayersNoDisciples.fill(nullptr);
    AutoAssistant::gobackMapId = AutoAssistant::gobackZoneId = AutoAssistant::gobackX = AutoAssistant::gobackY = 0;
    // A journey still under way would go on steering the next test's character.
    TravelRunner::stop();
    TileMap::mapNames.clear();
}
}  // namespace

// Throws std::runtime_error when the host cannot open; the destructor does not run then, and no
// listener has been set by that point. main_ is built before this body, so the reset's Main::main
// = nullptr comes after its construction. Whatever a test puts into the client's statics before
// this constructor is lost.
HeadlessHost::HeadlessHost(int width, int height) {
    resetClientState();
    if (!platform::Host::openHeadless(width, height)) throw std::runtime_error("no headless host");
    // The host keeps a plain pointer to the member, so main_ must stay in place while it is set;
    // the deleted copy operations help to keep it so.
    platform::Host::setListener(&main_);
}

// The listener goes first, so closing the host cannot call into main_ through it. The body ends
// before main_ is destroyed, and the second reset leaves Main::main null instead of pointing at a
// dead object.
HeadlessHost::~HeadlessHost() {
    platform::Host::setListener(nullptr);
    platform::Host::close();
    resetClientState();
}

// Static and independent of an open host, so it can run before the host opens and after it closes.
// The order inside matters in places: the sessions are drained after the queue hold is lifted,
// connection events are dropped after the sessions close, and the language is chosen last. A new
// client static that a test can change needs its start value here or in one of the helpers.
void HeadlessHost::resetClientState() {
    // A fresh client has no icon atlas until the server's data loads it.
    SmallImageStore::atlas.reset();
    SmallImageStore::bigImages.reset();
    SmallImageStore::sizeCheck.reset();
    SmallImageStore::images.clear();
    Main::main = nullptr;
    Main::g.reset();
    Main::midlet.reset();
    Main::started = false;
    Main::isPC = true;
    Main::IphoneVersionApp = false;
    Main::typeClient = 4;
    Main::f = 0;
    Main::isResume = false;
    Main::isQuitApp = false;
    // The layers' hooks, as the client's start-up sets them.
    Main::installHooks();
    GameApp::instance = nullptr;
    GameApp::canvas.reset();
    MainCanvas::currentScreen.reset();
    MainCanvas::currentDialog.reset();
    MainCanvas::menu.reset();
    MainCanvas::panel.reset();
    MainCanvas::panel2.reset();
    MainCanvas::w = MainCanvas::h = MainCanvas::hw = MainCanvas::hh = 0;
    MainCanvas::isKeyPressed.fill(false);
    MainCanvas::isKeyHold.fill(false);
    MainCanvas::clearPointerEvents();
    MainCanvas::isPointerMove = false;
    MainCanvas::px = MainCanvas::py = MainCanvas::pxPress = MainCanvas::pyPress = 0;
    MainCanvas::pxMouse = MainCanvas::pyMouse = 0;
    MainCanvas::lastChar = 0;
    MainCanvas::isAwaitingLogin = false;
    // This hook is cleared after Main::installHooks, as are onConnectionEvent and
    // onPlatformRequest further down. All three are therefore null after a reset, whatever
    // installHooks does, and a test that needs one sets it afterwards.
    MainCanvas::onLoadImage = nullptr;
    ScreenBase::cmdW = 68;
    ScreenBase::cmdH = 26;
    ScreenBase::focusedKey = -1;
    ScreenMetrics::instance.reset();
    DrawContext::zoomLevel = 1;
    GuiScale::screenWidth = GuiScale::screenHeight = 0;
    // The key codes are variables, not constants, so a run that remapped them must be undone:
    // these four return to the number in their name.
    KeyCodes::KEY_12 = 12;
    KeyCodes::KEY_13 = 13;
    KeyCodes::KEY_14 = 14;
    KeyCodes::KEY_15 = 15;
    SysUtil::clientType = 0;
    LoginScreen::isWaiting = false;
    ChatInput::instance.reset();
    NpcTextBubble::reset();
    GuideHand::reset();
    TransportShip::reset();
    Npc::templates.clear();
    Npc::treeFall = false;
    Npc::treeFallCount = 0;
    BeanTreeNpc::beanImage.reset();
    BeanTreeNpc::showBubble = true;
    EffectCharacter::sheet102 = EffectCharacter::sheet103 = nullptr;
    GameScreen::partTemplates.clear();
    GameScreen::effectTemplates.clear();
    GameScreen::beanX = GameScreen::beanY = 0;
    Char::talkOpen = false;
    AutoAssistant::isReturnToZone = AutoAssistant::isGoback = false;
    // Tasks the assistant still had waiting belong to the old run and would act on the new one's
    // state.
    AssistantTasks::dropAll();
    SoundPlayer::reset();
    MainCanvas::isPlaySound = true;
    MainCanvas::gameTick = 0;
    MainCanvas::commandListScreen.reset();
    MainCanvas::isLowGraphic = false;
    Char::isLoadingMap = false;
    MainCanvas::isLoadingMap = false;
    MainCanvas::onConnectionEvent = nullptr;
    ServerSelectScreen::isWaiting = ServerSelectScreen::downloading = false;
    LoginScreen::logo.reset();
    LoginScreen::reloginSeconds = 0;
    GameScreen::instance.reset();
    GameScreen::roundButtonPicture.reset();
    WaitInfo::hide();
    // Cleared before the restart, so that no job queued by an earlier test runs on the main thread
    // of the next.
    MainThreadQueue::clear();
    MainThreadQueue::restart();
    // The application's connection state: no session of one test may report into, or send on, the next.
    MessageDispatcher::isQueueOnHold = false;
    // The cast gives both list elements the type GameSession*; with two different pointer types
    // the braced list would not compile.
    for (GameSession* session : {&GameSession::getInstance(), static_cast<GameSession*>(&SecondSession::getInstance())}) {
        // Closing comes first, so the connection does not refill the queues while they are
        // emptied. Draining comes last, so messages that the close itself leaves in the received
        // queue are dropped as well.
        session->close();
        session->clearSendQueue();
        dropReceived(*session);
    }
    // The results are ignored on purpose, since taking the events is what removes them. This
    // follows the closing of both sessions, so events raised by those closes are covered too.
    MessageDispatcher::takeConnectionEvents(true);
    MessageDispatcher::takeConnectionEvents(false);
    MessageDispatcher::isLoadingResources = false;
    RequestSender::isMainSessionFallback = false;
    // A zone change stamped by an earlier test's clock would hold back the next one.
    RequestSender::lastZoneChangeTime = 0;
    // The remembered consignment, which the assistant repeats.
    RequestSender::lastConsignAction = 0, RequestSender::lastConsignItemId = 0, RequestSender::lastConsignKind = 0;
    RequestSender::lastConsignPrice = 0, RequestSender::lastConsignQuantity = 0;
    MainCanvas::isTouch = false;
    MainCanvas::inputPopup.reset();
    MainCanvas::countdown = 0;
    ServerSelectScreen::isStartMenu = false;
    {
        // The three values change under one lock, so a thread that takes the same mutex sees
        // either the old set or the cleared one, never a mixture. The braces end the lock before
        // the rest of the reset goes on.
        std::lock_guard<std::mutex> lock(GameApp::secondAddressMutex);
        GameApp::host2.clear();
        GameApp::port2 = 0;
        GameApp::useSecondSession = false;
    }
    Main::isMiniApp = true;
    Main::numberQuit = 1;
    MainCanvas::serverSelectScreen.reset();
    MainCanvas::loginScreen.reset();
    MainCanvas::registrationScreen.reset();
    MainCanvas::isLoadingMap = false;
    ServerSelectScreen::autoLoginPending = false;
    ServerSelectScreen::autoLoginTicks = 0;
    LoginScreen::reloginLastTick = LoginScreen::reloginStart = 0;
    GameScreen::infoBar = std::make_shared<InfoBar>();
    GameScreen::chatBar = std::make_shared<InfoBar>();
    MainCanvas::spinnerImage.reset();
    MainCanvas::messageDialog.reset();
    SplashScreen::frameCounter = 0;
    SplashScreen::logo.reset();
    ServerSelectScreen::clearList();
    ServerSelectScreen::retryFlags.clear();
    ServerSelectScreen::selectedServer = 0;
    ServerSelectScreen::defaultServer = 0;
    ServerSelectScreen::connectionState = -1;
    ServerSelectScreen::builtInList = ServerSelectScreen::kLocalServerList;
    ServerSelectScreen::clearDataCommand.reset();
    // The defaults name this machine, so a test that forgets to choose a server does not reach out
    // to a public one. LoopbackServer listens on a port the system picks, so a test using it has
    // to set the port here after the reset, not before.
    GameApp::host = "127.0.0.1";
    GameApp::port = 14445;
    GameApp::onPlatformRequest = nullptr;
    LoginScreen::serverName.clear();
    AutoAssistant::isAutoLogin = false;
    AutoAssistant::isAutoMode = false;
    resetBackgroundState();
    resetWorldState();
    ServerSelectScreen::resourcesReady = ServerSelectScreen::resourcesChecked = false;
    ServerSelectScreen::downloadCancelled = false;
    ServerSelectScreen::filesExpected = ServerSelectScreen::filesReceived = ServerSelectScreen::downloadPercent = 0;
    ServerSelectScreen::downloadCommand.reset();
    ServerSelectScreen::statusText.clear();
    ServerSelectScreen::autoLoginPending = false;
    ServerSelectScreen::autoLoginTicks = ServerSelectScreen::dialogCloseTicks = 0;
    LoginScreen::isRelogin = false;
    LoginScreen::reloginLastTick = LoginScreen::reloginStart = 0;
    LoginScreen::loginDataPending = LoginScreen::gameDataCheckPending = LoginScreen::mapDataCheckPending =
        LoginScreen::skillDataCheckPending = LoginScreen::itemDataCheckPending = false;
    TabPanel::optionTexts.clear();
    TabPanel::functionTexts.clear();
    TabPanel::topTitle.clear();
    TabPanel::discipleTabs.clear();
    TabPanel::releaseMapPicture();
    TabPanel::markBaseImage.reset();
    TabPanel::markImage34.reset();
    TabPanel::markImage35.reset();
    TabPanel::markImage36.reset();
    TabPanel::glowTrail = 1;
    // The clan tab's and the message log's shared lists.
    TabPanel::messageLog.clear();
    TabPanel::isWorldChatShown = true;
    PanelMessage::messages.clear();
    ClanImage::requested.clear();
    GameScreen::clanNews = false;
    // The skill, world map, option, account, flag and notification statics of the panel.
    TabPanel::accountTexts.clear();
    TabPanel::autoFunctionTexts.clear();
    TabPanel::notificationLines.clear();
    TabPanel::rechargeHost.clear();
    TabPanel::notifications = ObjectList<FlaggedEntry>();
    TabPanel::isMapAllowed = true;
    // Goes with releaseMapPicture above: the picture is gone, and -1 differs from the planet id 0
    // that resetWorldState sets, so planet 0 does not pass for loaded.
    TileMap::loadedMapPicturePlanet = -1;
    GameScreen::isAutoFunctionShown = false;
    MapItem::flarePicture.reset();
    Main::isIPhone = false;
    TabPanel::newMarkImage.reset();
    SoundEffects::isPaintAura = true;
    GameScreen::optionTemplates.clear();
    AutoAssistant::isEnteringZone = false;
    AutoAssistant::enterZoneRow = -1;
    SysUtil::pendingFlag = 0;
    AutoAssistant::serverVersion = 225;
    GameScreen::statusPicture.reset();
    GameScreen::padMode = false;
    EffectBase::worldEffects.clear();
    // The English pack, as a started client has one, over the table as the process started.
    TextTableEntries::restoreInitial();
    resetGameData();
    resetMobState();
    // Last, so every assistant static is at its start value whatever the resets above wrote.
    resetAssistantState();
    resetInputState();
    // The English pack, as a started client has one.
    TextTable::setLanguage(1);
}

// Runs the host's start step alone, without a tick, so a test can look at or change the state
// between the two.
void HeadlessHost::start() {
    platform::Host::stepStart();
}

// Leaves the clock alone; a test that depends on fake time uses runFor or sets the clock itself. A
// count of zero or less runs nothing.
void HeadlessHost::tick(int count) {
    for (int i = 0; i < count; ++i) platform::Host::stepTick();
}

// With an interval of 25 and millis of 60, ticks run at 25 and 50, the third would be due at 75
// and ends the loop, the clock stops at 60 and the result is 2. A remainder is not carried over:
// two calls of 40 run one tick each, while one call of 80 runs three.
int HeadlessHost::runFor(FakeClock& clock, int64_t millis) {
    const int64_t start = clock.now();
    // Read once, so a time scale changed by a tick takes effect only from the next call.
    const double interval = platform::Host::tickInterval();
    int ticks = 0;
    // A tick is due at each whole multiple of the interval; the small slack keeps 25 / 1.5 × 120 at 2000.
    for (int n = 1; n * interval <= static_cast<double>(millis) + 1e-6; ++n) {
        // Each time is worked out from start, not from the tick before, so rounding does not add
        // up: an interval of 16.67 (25 / 1.5) gives 16, 33 and 50. The clock moves before the
        // step, so code inside the tick reads that tick's own time.
        clock.set(start + static_cast<int64_t>(n * interval + 1e-6));
        platform::Host::stepTick();
        ++ticks;
    }
    // Adds the part after the last tick, so the clock moves by exactly millis even when no tick
    // was due.
    clock.set(start + millis);
    return ticks;
}

// The condition is asked before each tick, so one that holds already costs no tick, and maxTicks
// of 0 asks just once. No FakeClock is moved here, so a condition that waits for fake time needs
// runFor.
bool HeadlessHost::tickUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (done()) return true;
        tick();
    }
    // The loop checks only before a tick, so this last call sees what the final tick did. With
    // maxTicks of 3 the condition is asked up to four times.
    return done();
}

void HeadlessHost::warmUp() {
    start();
    // Takes the count from the client's own constant, so the helper follows if the warm-up gets
    // longer or shorter.
    tick(Main::warmUpTicks);
}

// The event carries input_ as it stands at this moment, so callers update it first. Mouse events
// pass no key and get Key::Unknown.
void HeadlessHost::send(platform::GuiEvent::Type type, platform::Key key) {
    platform::GuiEvent e;
    e.type = type;
    e.key = key;
    e.input = input_;
    platform::Host::stepEvent(e);
}

// Turns the test's top-left origin into the host's bottom-left one: at a height of 600, y = 100
// becomes 500 and y = 0 becomes 600. The height is asked for at each call, so the host must be
// open.
void HeadlessHost::setPointer(float x, float y) {
    input_.pointerX = x;
    input_.pointerY = static_cast<float>(platform::Host::screenHeight()) - y;
}

// The shift state stays in input_ after the event, and endFrame does not clear it. A pointerDown
// after keyDown(key, true) is thus a shift-click until another key call sets shift to false.
void HeadlessHost::keyDown(platform::Key key, bool shift) {
    input_.shiftHeld = shift;
    send(platform::GuiEvent::Type::KeyDown, key);
}

void HeadlessHost::keyUp(platform::Key key, bool shift) {
    input_.shiftHeld = shift;
    send(platform::GuiEvent::Type::KeyUp, key);
}

// buttonDown marks the press for this frame only and ends in endFrame; buttonHeld stays true over
// later frames until pointerUp.
void HeadlessHost::pointerDown(float x, float y) {
    setPointer(x, y);
    input_.buttonDown = true;
    input_.buttonHeld = true;
    send(platform::GuiEvent::Type::Mouse);
}

// Changes no button flag: after pointerDown this is a drag, and without one a plain move. If no
// repaint or endFrame came in between, the event still carries buttonDown from the press.
void HeadlessHost::pointerDrag(float x, float y) {
    setPointer(x, y);
    send(platform::GuiEvent::Type::Mouse);
}

// A press and release with no endFrame between them leave buttonDown and buttonUp both set, as in
// a click that fits into one frame.
void HeadlessHost::pointerUp(float x, float y) {
    setPointer(x, y);
    input_.buttonHeld = false;
    input_.buttonUp = true;
    send(platform::GuiEvent::Type::Mouse);
}

// The value replaces an earlier one of the same frame instead of adding to it, and later events of
// the frame carry it too. The pointer stays where the last pointer call put it.
void HeadlessHost::wheel(float axis) {
    input_.wheel = axis;
    send(platform::GuiEvent::Type::Mouse);
}

// The input goes to the host before endFrame clears it, so the repaint still sees this frame's
// press, release and wheel.
void HeadlessHost::repaint() {
    platform::Host::stepRepaint(input_);
    endFrame();
}

// Pointer position, buttonHeld and shiftHeld are kept, as they describe a lasting state. A test
// that skips repaint calls this itself, or the next frame's events repeat the old press or
// release.
void HeadlessHost::endFrame() {
    input_.buttonDown = false;
    input_.buttonUp = false;
    input_.wheel = 0;
}

}  // namespace testsupport
