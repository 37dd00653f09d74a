#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "assistant/AssistantTask.h"
#include "assistant/BossNotice.h"
#include "foundation/ObjectList.h"

class Char;
class DrawContext;

// The auto-play assistant: master switch, per-tick step and the records it keeps.
class AutoAssistant {
  public:
    static inline bool isEnabled = false;
    // A lost connection or an idle login screen starts relogin on a thread of its own.
    static inline bool isAutoLogin = false;
    // Stubs of the assistant's work: return to the saved zone at login, and go back to a saved position.
    static inline bool isReturnToZone = false;
    static inline bool isGoback = false;
    // Stub: its own work completes it; it reaches screens and dialogs only through MainThreadQueue.
    static void reconnectThread() {}
    // Records that clearAll keeps: the assistant's own settings.
    static bool isKeptRecord(const std::string& name) { return name == "ServerAdd" || name == "DoCanVut"; }
    static void tick();
    // The server list kept in the record "ServerAdd" (before its "|"), else the built-in one; the number
    // after the "|" becomes serverVersion.
    static std::string loadExtraServer();
    // The server's version number; gold is 8 bytes wide from 213 on.
    static inline int32_t serverVersion = 225;
    // Start-of-game set-up, run once the play screen has loaded its HUD pictures. Stub: does nothing
    // until the assistant's work lands.
    static void onStartup() {}
    // Stubs for the canvas's dialog filter; the assistant's work sets them.
    static inline bool isAutoMode = false;
    static inline bool isEnteringZone = false;
    // True while the two-skill finish, the claim-gold or the sell-gold loop runs (AssistantTasks).
    static inline bool isSkillThreadBusy = false, isClaimGoldBusy = false, isSellGoldBusy = false;
    // Stops the one-pixel position announcement after a map load.
    static inline bool isNoJumpOnEnter = false;
    static inline int32_t lagCountdown = 0;
    // The latest boss notices of the server, at most five.
    static inline ObjectList<BossNotice> bossNoticeList;
    // The map lock: while on, my character never asks for a map exit.
    static inline bool isLockMap = false;
    // Attack players: the focus list then holds only the attackable players of the whole map.
    static inline bool isKillPlayers = false;
    // Background removal: the canvas shows one plain colour instead of the sky.
    static inline bool isHideBackground = true;
    // The map-hiding switch: while on, the tile map paints nothing.
    static inline bool isHideTerrain = false;
    // Fusion-effect switch: while on, a fusion shows no effect 38, keeps the panel and leaves movement free.
    static inline bool isFusionEffect = false;
    // Stub of the assistant's work: the disciple's call to attack the monsters near my character.
    static inline int32_t discipleCallsToFight = 0;
    static void onDiscipleCallToFight() { ++discipleCallsToFight; }

    // Display switches the play screen's paint reads; typed commands and the menu toggle them.
    static inline bool isHideMobs = false, isHidePlayers = false, isShowBossesOnly = false, isHideItems = false;
    // The assistant's on-screen texts, painted after the top HUD. Stub: draws nothing yet.
    static void paintOverlay(DrawContext& g) { (void)g; }

    // ---- What the play screen's touch input and revive use.
    // Puts my character at the point and tells the server; three moves unless timed entry 4387 is active.
    static void teleportTo(int32_t x, int32_t y);
    // The index of the last map name equal to name, both trimmed and lower-cased; -1 when none.
    static int32_t findMapByName(const std::string& name);
    // The overlay's player lists: shown flags, and the character on each drawn row (the overlay fills them).
    static inline bool isShowPlayersInfo = false, isShowPlayersInfoNoDisciples = false;
    static inline std::array<std::shared_ptr<Char>, 50> overlayPlayers{};
    static inline std::array<std::shared_ptr<Char>, 30> overlayPlayersNoDisciples{};
    // The overlay shows the boss notices.
    static inline bool isBossNotices = false;
    // The place to go back to after a death; -1 switches the return off.
    static inline int32_t gobackMapId = 0, gobackZoneId = 0, gobackX = 0, gobackY = 0;
    // Stub: the assistant's work runs the return routine on a thread of its own, its steps reaching the
    // play screen through MainThreadQueue; until then it only counts its starts.
    static void gobackThread() { ++gobackStarts; }
    static inline std::atomic<int32_t> gobackStarts{0};
    // The return to the saved zone after a login, a task of AssistantTasks. Stub: the recovery work
    // repeats the zone request until the saved zone is reached; until then it ends at once.
    static AssistantTask returnToSavedZone();
};
