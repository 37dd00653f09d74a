/*
 * Brings the static tables, versions and flags that data messages write back to fixed starting
 * values, once when the object is made and once when it goes. A fixture only has to hold one as a
 * member, ahead of the members that fill this state, so that it is reset before them and again
 * after they are destroyed. The statics live as long as the test process, so what one test leaves
 * behind would otherwise reach the next.
 */
#pragma once
#include "actors/ActorState.h"
#include "actors/ClanImage.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "app/MainCanvas.h"
#include "app/SmallImageStore.h"
#include "dispatch/MessageDispatcher.h"
#include "foundation/DrawContext.h"
#include "login/LoginScreen.h"
#include "login/ServerSelectScreen.h"
#include "play/GameScreen.h"
#include "world/BackgroundItem.h"
#include "world/CreateCharacterScreen.h"
#include "world/TileMap.h"
#include "world/TwoFieldScreen.h"

namespace dispatchtest {

// Resets the game data tables, versions and download state the data messages change.
class GameDataState {
  public:
    GameDataState() { reset(); }
    ~GameDataState() { reset(); }
    // A copy would reset the shared state a second time when it is destroyed, possibly in the
    // middle of a test.
    GameDataState(const GameDataState&) = delete;
    GameDataState& operator=(const GameDataState&) = delete;

    static void reset() {
        actortest::ActorState::reset();
        // The client's versions start at -1 and the server's at 0, so the two differ for each of
        // the four tables until a message changes them.
        GameScreen::dataVersion = GameScreen::mapVersion = GameScreen::skillVersion =
            GameScreen::itemVersion = -1;
        GameScreen::serverDataVersion = GameScreen::serverMapVersion = GameScreen::serverSkillVersion =
            GameScreen::serverItemVersion = 0;
        GameScreen::wasShown = false;
        GameScreen::isAttacking = GameScreen::autoAttackOn = false;
        GameScreen::skillNames.clear();
        GameScreen::charClasses.clear();
        GameScreen::serverValue = 0;
        GameScreen::smallTimers.clear();
        GameScreen::mobs.clear();
        LoginScreen::isRelogin = LoginScreen::loginDataPending = false;
        LoginScreen::gameDataCheckPending = LoginScreen::mapDataCheckPending = false;
        LoginScreen::skillDataCheckPending = LoginScreen::itemDataCheckPending = false;
        TileMap::mapNames.clear();
        TileMap::tiles.clear();
        TileMap::typeFlags.clear();
        TileMap::width = TileMap::height = 0;
        TileMap::typeFlagValues.clear();
        TileMap::typeTileIds.clear();
        TileMap::darkFlag = false;
        Npc::templates.clear();
        Mob::templates.clear();
        // Goes back to the default list instead of being emptied like the tables around it.
        Char::animatedHeads = Char::defaultAnimatedHeads;
        Char::isLoadingMap = false;
        ServerSelectScreen::downloadCancelled = false;
        ServerSelectScreen::filesExpected = ServerSelectScreen::filesReceived = 0;
        ServerSelectScreen::downloadPercent = 0;
        ServerSelectScreen::statusText.clear();
        ServerSelectScreen::resourcesReady = ServerSelectScreen::resourcesChecked = false;
        MessageDispatcher::isLoadingResources = false;
        // A map message still waiting for its tile grid would otherwise be taken up again by a
        // grid sent in a later test.
        MessageDispatcher::getInstance()->pendingMapMessage = nullptr;
        MessageDispatcher::mobTemplateImages = {};
        SmallImageStore::clanImageIds.clear();
        SmallImageStore::bigImages.reset();
        ClanImage::requested.clear();
        ClanImage::bagImageSets.clear();
        BackgroundItem::imageVersions.reset();
        CreateCharacterScreen::instance.reset();
        CreateCharacterScreen::justOpenedByServer = false;
        TwoFieldScreen::instance.reset();
    }
};

}  // namespace dispatchtest
