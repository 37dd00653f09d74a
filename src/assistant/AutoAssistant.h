#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assistant/AssistantTask.h"
#include "assistant/AutoItemEntry.h"
#include "assistant/BossNotice.h"
#include "foundation/ObjectList.h"

class Char;
class Mob;
class DrawContext;
class Item;
class Skill;

// The auto-play assistant: its whole state as statics, the tick Main runs while it is enabled, the
// start-up step, its two records and the small actions every feature uses. Runs on the main thread.
class AutoAssistant {
  public:
    using CharPtr = std::shared_ptr<Char>;
    using ItemPtr = std::shared_ptr<Item>;
    using SkillPtr = std::shared_ptr<Skill>;

    // ---- Master switch and shared objects
    // Set by every map load; nothing clears it. Main's tick runs the assistant only while it is set.
    static inline bool isEnabled = false;
    static AutoAssistant& getInstance();
    static inline int32_t moveSpeed = 10;
    // The last disciple order of the disciple panel (0 to 3).
    static inline int8_t discipleMode = 0;
    static inline ObjectList<Skill> autoSkillList;
    static inline std::vector<AutoItemEntry> autoItemList;
    // The latest boss notices of the server, at most five.
    static inline ObjectList<BossNotice> bossNoticeList;
    // The overlay's player lists: the character on each drawn row (the overlay fills them).
    static inline std::array<CharPtr, 50> overlayPlayers{};
    static inline std::array<CharPtr, 30> overlayPlayersNoDisciples{};
    // Time of the last automatic attack per skill slot.
    static inline std::array<int64_t, 10> skillUseTimes{};

    // ---- Captions of the assistant's main menu
    static inline std::string beanMenuCaption = "Đậu", autoSkillMenuCaption = "Auto Skill",
                              graphicsMenuCaption = "Đồ Họa", discipleMenuCaption = "Up đệ";
    // A deployment setting: "Up " and the name of a planet of the game world.
    static inline std::string fightMenuCaption = "Up Veyra";
    static inline std::string bossMenuCaption = "Boss", trainMenuCaption = "TĐLT",
                              statsMenuCaption = "Auto Chỉ Số", otherMenuCaption = "Khác";

    // ---- Display switches the play screen's paint, the overlay and the map painters read
    static inline bool isHideMobs = false, isHidePlayers = false, isHideItems = false, isShowBossesOnly = false;
    // The map-hiding switch: while on, the tile map paints nothing.
    static inline bool isHideTerrain = false;
    // Background removal: the canvas shows one plain colour instead of the sky.
    static inline bool isHideBackground = true;
    // Fusion-effect switch: while on, a fusion shows no effect 38, keeps the panel and leaves movement free.
    // Off at start, so the effect shows, as the assistant's default asks.
    static inline bool isFusionEffect = false;
    static inline bool isShowPlayersInfo = false, isShowPlayersInfoNoDisciples = false;
    static inline bool isShowMasterInfo = false, isShowDiscipleInfo = false;
    static inline bool isShowBossesInZone = false, isShowFightersInZone = false, isShowFocusStatus = false;
    // The overlay shows the boss notices.
    static inline bool isBossNotices = false;
    static inline bool isLineToBoss = false;
    static inline bool isSkillBarReloadOff = false;
    // True means no one-pixel jump after a map load.
    static inline bool isNoJumpOnEnter = false;

    // ---- Fighting
    static inline bool isAutoAttack = false, isAttackOnDiscipleCall = false, isTeleportToMob = true;
    static inline bool isHitMobsToOneHp = false, isKillOneHpMobs = false, isAutoChangeTarget = false;
    static inline bool isFocusBoss = false, isKsBossByPunch = false, isKsBossBySkill5 = false;
    static inline int32_t ksBossHp = 0;
    static inline bool isSkillThreadBusy = false;
    // Attack players: the focus list then holds only the attackable players of the whole map.
    static inline bool isKillPlayers = false;
    static inline bool isAutoKickSuper = false, isAutoKickBigBoss = false, isAutoEatSuper = false;
    static inline bool isAutoBind = false, isAutoFlag = false, isAvoidBoss = false, isAutoEnergyCharge = false;
    static inline bool isFollowTarget = false;
    static inline CharPtr followTarget;
    static inline bool isPinTarget = false;
    static inline CharPtr pinnedChar;
    static inline int32_t pinnedCharId = 0;
    // My disciple's (or another negative id's) chat line asked for a fight: attack the map's monsters.
    static void onDiscipleCallToFight();
    // Uses the special outfit's ability toward the character, wearing the outfit for that one use.
    static void useSpecialWearSkill(int32_t charId);
    // The carry to another character, a task of AssistantTasks (kind CarryToCharacter): uses the outfit
    // until the character is in my map, the map or zone changes or "q" is held.
    static AssistantTask teleportToCharThread(int32_t charId);
    // Player settings read at start (loadSettings): the race name of planet 2 for the energy-charge
    // line (empty: the text table's planet name), and the lower-case name of the boss that turns into a
    // strong form (empty matches nothing).
    static inline std::string planet2RaceName;
    static inline std::string superBossName;

    // ---- Upkeep of my character and my disciple
    static inline bool isReviveWithGems = false, isAutoReviveOthers = false, isAutoReviveDisciple = false;
    static inline int32_t reviveDelaySeconds = 45;
    static inline bool isBeanByStats = false, isDiscipleBeanByStats = false;
    static inline int32_t beanHpThreshold = 0, beanKiThreshold = 0;
    static inline int32_t discipleBeanHpThreshold = 0, discipleBeanKiThreshold = 0;
    static inline bool isEatGrapes = false, isAutoEarring = false;
    static inline int32_t earringDelaySeconds = 1;
    static inline bool isStepInPlace = false;
    static inline bool isQuitAtDisciplePower = false;
    static inline int64_t discipleQuitPower = 0;
    static inline bool isAutoChangeDisciple = false;
    static inline int32_t discipleHpTarget = 0, discipleMpTarget = 0, discipleDamageTarget = 0, disciplePlanet = 0;
    static inline bool isAutoAddHp = false, isAutoAddMp = false, isAutoAddDamage = false, isAutoAddArmour = false;
    static inline int32_t hpTarget = 0, mpTarget = 0, damageTarget = 0, armourTarget = 0;

    // ---- Items, gold and trading
    static inline bool isPickAll = true, isPickGemsOnly = false;
    static inline int32_t pickDelayMs = 600;
    static inline bool isFarPick = false;
    static inline int32_t farPickX = 0, farPickY = 0;
    static inline bool isPickDiscipleDrops = false, isAutoDropItems = false;
    // Template ids of the items to drop, each preceded by a comma; kept in the record "DoCanVut".
    static inline std::string dropList;
    static inline bool isAutoConsign = false;
    static inline ItemPtr buyItem;
    static inline int32_t buyCount = 0;
    static inline bool isAutoUpgrade = false;
    static inline ItemPtr upgradeItem;
    static inline int32_t upgradeTargetStars = -1, upgradeItemStars = -1;
    static inline bool isClaimGold = false, isSellGold = false;
    static inline int32_t sellItemId = 457;
    static inline int32_t goldLowLimit = 200'000'000;
    static inline int32_t goldNpcId = -1;
    static inline bool isClaimGoldBusy = false, isSellGoldBusy = false;
    static inline bool isAutoLuckySpin = false, isAutoMergeBalls = false, isAutoCallDragon = false;
    static inline int32_t summonBallStars = 0;
    static inline bool isAutoOpenIntrinsic = false;
    static inline std::optional<std::string> wantedIntrinsic;
    static inline int32_t intrinsicTargetPercent = 0, intrinsicPercent = 0;
    // A player setting read at start (loadSettings): the word in the special outfit's name; empty
    // matches no item.
    static inline std::string specialOutfitWord;

    // ---- Beans of the clan
    static inline bool isHarvestBeans = false, isAskBeans = false, isGiveBeans = false;

    // ---- Moving, zones and maps
    // The map lock: while on, my character never asks for a map exit.
    static inline bool isLockMap = false;
    static inline bool isLockPosition = false;
    static inline int32_t lockX = 0, lockY = 0;
    static inline int32_t shiftStep = 0;
    static inline bool isGoback = false;
    // The place to go back to after a death; -1 switches the return off.
    static inline int32_t gobackMapId = 0, gobackZoneId = 0, gobackX = 0, gobackY = 0;
    static inline bool isReturnToZone = false;
    static inline int32_t savedZoneId = 0;
    // True while the enter-zone loop runs (its task's busy flag); cleared after each map load and by
    // some notices, and the zone panel clears it to stop the loop.
    static inline bool isEnteringZone = false;
    // The zone the last enter-zone loop asked for.
    static inline int32_t enterZoneRow = -1;
    // The enter-zone loop, a task of AssistantTasks: asks for the zone whenever it has a free place,
    // until my character is in it, the map or zone changes, "q" is held or the flag is cleared.
    static AssistantTask enterZoneThread(int32_t zone);
    static inline bool isAutoBarracks = false;
    static inline bool isBossSearch = false;
    static inline int32_t bossSearchZone = 0;
    static inline std::optional<std::string> bossSearchName;

    // ---- Connection
    // A lost connection or an idle login screen starts relogin.
    static inline bool isAutoLogin = false;
    static inline bool isCheckLag = false;
    // Seconds left before the lag check reconnects; every zone list sets it back to 30.
    static inline int32_t lagCountdown = 30;
    // The canvas's dialog filter: on exactly while the lucky spin runs.
    static inline bool isAutoMode = false;
    // The server's version number, from the record "ServerAdd"; gold is 8 bytes wide from 213 on.
    static inline int32_t serverVersion = 225;

    // ---- Chat
    static inline bool isAutoSay = false, isAutoWorldChat = false;
    static inline std::string autoSayText, worldChatText;

    // ---- Time stamps of the last runs (ms); 0, so every step runs on its first chance
    static inline int64_t lastAutoItemMs = 0, lastGrapesMs = 0, lastHarvestMs = 0, lastPetInfoMs = 0;
    static inline int64_t lastBossSearchMs = 0, lastBannerMs = 0, lastZoneListMs = 0, lastAutoBindMs = 0;
    static inline int64_t lastSkillBarReloadMs = 0, lastDisciplePickMs = 0, lastAutoFlagMs = 0;
    static inline int64_t lastAvoidBossMs = 0, lastZoneSaveMs = 0, lastStepInPlaceMs = 0;
    static inline int64_t lastDiscipleBeanMs = 0, lastBeanByStatsMs = 0, lastAutoSayMs = 0, lastLuckySpinMs = 0;
    static inline int64_t lastWorldChatMs = 0, lastFarPickMs = 0, lastEnergyChargeMs = 0, lastReviveMs = 0;
    static inline int64_t lastBarracksMs = 0, lastEarringMs = 0, lastConsignMs = 0, lastPickMs = 0;
    static inline int64_t lastChangeTargetMs = 0, lastReviveOthersMs = 0, lastReviveDiscipleMs = 0;
    static inline int64_t lastLockPositionMs = 0, lastPinMs = 0, lastCallDragonMs = 0, lastDropMs = 0;
    static inline int64_t lastBuyMs = 0, lastChangeDiscipleMs = 0, lastMergeBallsMs = 0, lastKillPlayersMs = 0;
    static inline int64_t lastAskBeansMs = 0, lastGiveBeansMs = 0, lastStatAddMs = 0, lastFocusBossMs = 0;
    static inline int64_t lastLagTickMs = 0;

    // ---- State, tick, start-up and records (AutoAssistantTick.cpp)
    static void tick();
    // Run once the play screen has loaded its HUD pictures.
    static void onStartup();
    // The player's settings, each a record of plain text named after its field: superBossName,
    // planet1RaceName, planet2RaceName and specialOutfitWord. A missing record leaves the field empty.
    static void loadSettings();
    static constexpr std::array<const char*, 4> kSettingRecords{"superBossName", "planet1RaceName",
                                                                "planet2RaceName", "specialOutfitWord"};
    // The race name of planet 1 or 2: the player's setting, else the text table's planet name.
    static std::string raceName(int32_t planet);
    // While the setting is empty, one info line says what a feature being switched on lacks.
    static void noteMissingSetting(const std::string& value, const std::string& what, const char* record);
    // The server list of the record "ServerAdd" (before its "|"), else the built-in entry; the number
    // after the "|" becomes serverVersion.
    static std::string loadExtraServer();
    // The same entry without reading the version: the record's text before its "|", else the built-in one.
    static std::string extraServerEntry();
    // The built-in entry: a server on this machine.
    static constexpr const char* kExtraServerEntry = "Local:127.0.0.1:14445:0,0,0";
    // Records that clearAll keeps: the assistant's own settings.
    static bool isKeptRecord(const std::string& name);
    // "td" 0, "nm" 1, "xd" 2, anything else -1 (case-sensitive).
    static int32_t planetIndex(const std::string& code);
    static void toggleAutoSkill(int32_t slot);
    static void toggleAutoItem(const ItemPtr& item);

    // ---- Actions every feature uses (AutoAssistantActions.cpp)
    // The skill slots my hot keys and the HUD use: the key row on desktop, the on-screen row on phones.
    static std::array<SkillPtr, 10>& skillSlots();
    static SkillPtr findSkillByTemplateId(int8_t id);
    static SkillPtr findSkillByIcon(int32_t iconId);
    // Cool-down plus last use minus now, in 32-bit arithmetic; zero or less means ready.
    static int32_t skillCooldownLeft(const Skill& skill);
    static void selectSkillTwice(const SkillPtr& skill);
    // The slot of my current skill; 0 when no slot holds it.
    static int32_t currentSkillSlot();
    static int64_t attackDelayOf(const Skill& skill);
    static void castOnCharacter(const CharPtr& target);
    static void attackFocusedMob();
    static void attackFocusedChar();
    static void attackStep();
    // Puts my character at the point and tells the server; three moves unless timed entry 4387 is active.
    static void teleportTo(int32_t x, int32_t y);
    static void goToNpc(int32_t npcTemplateId);
    static int32_t bagIndexOfTemplate(int32_t templateId);
    static ItemPtr findBagItem(int32_t index);
    static ItemPtr findBagItemByTemplate(int32_t templateId);
    static int32_t findSpecialOutfitInBag();
    static int32_t starsOf(const Item& item);
    static CharPtr findAttackableBoss();
    static CharPtr findMyDiscipleInMap();
    static void chooseMenuOption(int16_t npcId, const std::string& text);
    static void closeDialogs();
    // The index of the last map name equal to name, both trimmed and lower-cased; -1 when none.
    static int32_t findMapByName(const std::string& name);

    // ---- Upgrade, gold and trading (AutoAssistantTrading.cpp); the tick's steps test their own toggle
    // and period, the loops are tasks of AssistantTasks (kinds Upgrade, ClaimGold, SellGold, Intrinsic).
    static void autoConsign();
    static void autoCallDragon();
    static void autoBuy();
    static void autoMergeBalls();
    // At map 5 combines upgradeItem at npc 21 until it has upgradeTargetStars, getting gold when low.
    static AssistantTask upgradeThread();
    // Claims gold from the gold npc's menu, up to 2,000,000,000 gold, "q", the switch that started it
    // going off, or 30 s in which neither my gold, my gold bars nor my map changed.
    static AssistantTask claimGoldLoop(const bool& startedBy);
    static int16_t goldNpcTemplateId();
    // Sells sellItemId at npc 39 while gold is at most 1,500,000,000; ends as the claim loop does.
    static AssistantTask sellGoldLoop(const bool& startedBy);
    // Rerolls the intrinsic until it holds wantedIntrinsic at intrinsicTargetPercent or more.
    static AssistantTask intrinsicThread();
    // Code points from up to to - 1 of text.
    static std::string substringOf(int32_t from, int32_t to, const std::string& text);
    // The money type of the main panel's infoItem: 0 gold, 1 gems, 3 the third price, -1 none.
    static int8_t buyMoneyType();
    static int64_t goldBarCount();
    // ---- Overlay (AutoAssistantOverlay.cpp)
    static void luckySpinStep();
    // With the fighters shown and no follow target: the first player I may attack becomes my focus.
    static void focusFirstFighter();
    static std::string raceTag(const Char& c);
    static std::string chargeLabel(const Char& c);
    // The name of the first npc of template id; the number as text when there is none.
    static std::string npcNameOf(int32_t id);
    // ---- Combat routines (AutoAssistantCombat.cpp); each tests its own toggle and period.
    static void autoEnergyCharge();
    static void autoReviveOthers();
    static void autoReviveDisciple();
    static void followPinned();
    static void keepFollowTarget();
    static void focusBoss();
    static void autoKillPlayers();
    static void autoBindStep();
    static void autoChangeTarget();
    // ---- Boss routines (AutoAssistantBoss.cpp)
    static void superBossActions();
    static bool shouldHitSuperBoss(const Char& boss);
    static int32_t approachX(int32_t x);
    static void ksBossByPunch();
    static void ksBossBySkill5();
    static int64_t chargedBlastTotal();
    static int8_t skill5TemplateId();
    // The two-skill finish of class 0, a task of AssistantTasks (kind TwoSkill): focuses the first
    // attackable boss, then uses skill icon 3783 while ready and skill icon 540 until it cools down.
    static AssistantTask twoSkillThread();
    static void bossSearchStep();
    static void avoidBoss();
    static std::string rangeLabel(const Char& target);
    // ---- Pick-up, drop, position, zone, lag and chat routines (AutoAssistantPickup.cpp,
    // AutoAssistantPlace.cpp); each tests its own toggle and period.
    static void autoPick();
    // One item of mine or nobody's: there and back.
    static void pickDiscipleDrops();
    static void autoPickNearest();
    static void autoDropItems();
    static void holdPosition();
    // Counts the seconds without a zone list; at 0 closes both sessions and reports the loss.
    static void checkLag();
    static void autoBarracks();
    static void autoChat();
    // The one-HP toggles' monster filter.
    static bool isMobWanted(const Mob& mob);
    // A flagged player within 500 px on both axes of me, or of my disciple when it is on my map.
    static bool isFlaggedPlayerNear();
    // Sends autoSayText as a public chat line when it is not empty.
    static void sayAutoText();

    // The assistant's on-screen texts, painted after the top HUD; also runs the lucky spin and fills
    // the overlay's player lists.
    static void paintOverlay(DrawContext& g);
    // Starts the reconnect task (kind Reconnect); from another thread the start is posted to the main
    // thread, and a start while one runs is ignored.
    static void reconnectThread();
    // Starts the goback task (kind Goback): back to the noted map, zone and point after a revival.
    static void gobackThread();
    // The return to the saved zone after a login, a task of AssistantTasks (kind ReturnToZone): asks for
    // savedZoneId every 500 ms until my character is in it, for at most 30 s.
    static AssistantTask returnToSavedZone();

    // ---- Upkeep routines (AutoAssistantUpkeep.cpp); each tests its own toggle and period.
    static void autoRevive();
    static void autoAddStats();
    static void addHpStep();
    static void addMpStep();
    static void addDamageStep();
    static void addArmourStep();
    static void autoEarring();
    // Uses earring 921, else 454, and repeats the disciple mode.
    static void useEarring();
    static void eatGrapes();
    static void useAutoItems();
    static void harvestBeans();
    static void askBeans();
    static void giveBeans();
    static void autoChangeDisciple();

    // ---- Recovery and run tasks (AutoAssistantRecovery.cpp)
    // The goback task's steps: harvest at home, pick up the map's items, travel, then the zone stage.
    static AssistantTask gobackSteps();
    // Asks for gobackZoneId every 1,000 ms until my character is in it, then teleports to the noted point.
    static AssistantTask gobackZoneThread();
    static AssistantTask reconnectSteps();
    // The treasure-map run on map 5 (kind TreasureMap), with the level typed into the boat's form.
    static AssistantTask treasureMapThread(int32_t level);

    // ---- Stat-target menus (AutoAssistantStats.cpp): their entries open AutoStatScreen's prompts.
    static void setupStatTargets();
    static void setupDiscipleStats();

    // ---- Typed chat commands' settings (ChatCommands).
    // A player setting read at start (loadSettings): the race name of planet 1 in the refusal of the
    // revive commands; empty: the text table's planet name.
    static inline std::string planet1RaceName;

  private:
    // A step of period ms is due once that long has passed since its stamp; the stamp then becomes now.
    static bool isDue(int64_t& stamp, int64_t period);
    // Charging, recovering, held, bound, stunned or hypnotised: no action now.
    static bool isMyCharBusy();
    static void runFeatureRoutines();
    static void reloadSkillBar();
    static void flagStep();
    // The one-pixel step; false when my character cannot move and the tick ends.
    static bool stepInPlace();
    static void beanSteps();
    static void readIntrinsicPercent();
    static inline std::unique_ptr<AutoAssistant> instance;
};
