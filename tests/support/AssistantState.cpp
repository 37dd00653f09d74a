/*
 * Writes fixed start values over the static state of the assistant, the chat remote control, the
 * map table, the travel runner, the training settings and the pick-up batch, so that a test does
 * not inherit what an earlier one left behind. The public function assigns the AutoAssistant and
 * ChatRemoteControl fields itself, then hands over to two file-local helpers, one for travel and
 * one for training. Nothing is saved first, so the earlier values are lost. A static added to one
 * of these classes keeps its value from test to test until it gets a line here.
 */
#include "support/AssistantState.h"

#include "actors/Item.h"
#include "actors/Skill.h"
#include "assistant/AutoAssistant.h"
#include "assistant/AutoTrainConfig.h"
#include "assistant/AutoTravel.h"
#include "assistant/ChatRemoteControl.h"
#include "assistant/MapTable.h"
#include "assistant/PickupPolicy.h"
#include "assistant/TravelRunner.h"
#include "platform/HeldKeys.h"

namespace testsupport {

namespace {

// The map table reads its tables again on next use, from the resource folder then in place.
void resetTravelState() {
    // The instance, the filled flag and the four containers are put back together, so the flag
    // does not claim filled tables while the containers are empty.
    MapTable::instance = nullptr;
    MapTable::isTablesFilled = false;
    MapTable::mapNames.clear();
    MapTable::MAP_LINK_ROWS.clear();
    MapTable::MAP_CHAINS.clear();
    MapTable::MAP_GROUPS.clear();
    AutoTravel::isNormalCapsuleOn = false;
    // Not a blanket false: this switch and the list-ready flag below start as true.
    AutoTravel::isSpecialCapsuleOn = true;
    AutoTravel::isTransportListReady = true;
    AutoTravel::oldPlaceMapId = -1;
    // fill overwrites each entry with empty text and keeps the number of entries, so indexing
    // stays valid after a reset.
    TravelRunner::planetNames.fill("");
    // stop() comes before the plain assignments, so whatever it writes to the step index, the
    // flags or the times is overwritten by the start values below.
    TravelRunner::stop();
    TravelRunner::stepIndex = 0;
    TravelRunner::waiting = TravelRunner::stepSent = false;
    TravelRunner::waitStart = TravelRunner::waitDuration = 0;
}

// The training loop's settings and its batch and wait, and the keys held.
void resetTrainingState() {
    using Config = AutoTrainConfig;
    Config::isAutoAttackMobs = false;
    Config::isAvoidSuperMobs = false;
    Config::isCrossTerrain = true;
    Config::mobIds.clear();
    Config::mobTemplateIds.clear();
    // Copies the default ids into the list, so a test that edits skillIds leaves defaultSkillIds
    // intact for the next reset.
    Config::skillIds.assign(Config::defaultSkillIds.begin(), Config::defaultSkillIds.end());
    Config::isPickFromKills = false;
    Config::isSkipOthersItems = true;
    Config::isLimitPicks = true;
    Config::pickLimit = 7;
    // The filters' start values are kept by AutoTrainConfig itself, so they are not repeated here.
    Config::resetItemFilters();
    Config::beanHpPercent = Config::beanMpPercent = 0;
    // The batch, its flags and its index go back as one: an index left at 3 over an emptied
    // pickBatch would point past its end.
    PickupPolicy::isBatchActive = false;
    PickupPolicy::isWaiting = false;
    PickupPolicy::waitStartMs = PickupPolicy::waitMs = 0;
    PickupPolicy::pickBatch.clear();
    PickupPolicy::batchIndex = 0;
    // Held keys are shared by the whole process and are not part of the config; one left down
    // would still count as held in the next test.
    platform::HeldKeys::releaseAll();
}
}  // namespace

// Gives the same result however often it is called. It leaves AutoAssistant::onStubCall alone:
// AssistantRecorder sets and clears that hook, so a reset within a recorder's lifetime does not
// end the recording.
void resetAssistantState() {
    AutoAssistant::isEnabled = false;
    AutoAssistant::moveSpeed = 10;
    AutoAssistant::discipleMode = 0;
    AutoAssistant::autoSkillList.clear();
    AutoAssistant::autoItemList.clear();
    AutoAssistant::bossNoticeList.clear();
    // Both overlay arrays keep their size; nulling the entries makes sure that none still refers
    // to a player from an earlier test.
    AutoAssistant::overlayPlayers.fill(nullptr);
    AutoAssistant::overlayPlayersNoDisciples.fill(nullptr);
    AutoAssistant::skillUseTimes.fill(0);
    // The captions are assignable statics, so they are put back like any setting. Several hold
    // Vietnamese letters: saving this file in another encoding would change their bytes and break
    // exact comparisons.
    AutoAssistant::beanMenuCaption = "Đậu";
    AutoAssistant::autoSkillMenuCaption = "Auto Skill";
    AutoAssistant::graphicsMenuCaption = "Đồ Họa";
    AutoAssistant::discipleMenuCaption = "Up đệ";
    AutoAssistant::fightMenuCaption = "Up Veyra";
    AutoAssistant::bossMenuCaption = "Boss";
    AutoAssistant::trainMenuCaption = "TĐLT";
    AutoAssistant::statsMenuCaption = "Auto Chỉ Số";
    AutoAssistant::otherMenuCaption = "Khác";
    AutoAssistant::isHideMobs = false;
    AutoAssistant::isHidePlayers = false;
    AutoAssistant::isHideItems = false;
    AutoAssistant::isShowBossesOnly = false;
    AutoAssistant::isHideTerrain = false;
    // The one hide switch that starts on. resetBackgroundState() sets it to the same value, so the
    // two resets agree in either order.
    AutoAssistant::isHideBackground = true;
    AutoAssistant::isFusionEffect = false;
    AutoAssistant::isShowPlayersInfo = false;
    AutoAssistant::isShowPlayersInfoNoDisciples = false;
    AutoAssistant::isShowMasterInfo = false;
    AutoAssistant::isShowDiscipleInfo = false;
    AutoAssistant::isShowBossesInZone = false;
    AutoAssistant::isShowFightersInZone = false;
    AutoAssistant::isShowFocusStatus = false;
    AutoAssistant::isBossNotices = false;
    AutoAssistant::isLineToBoss = false;
    AutoAssistant::isSkillBarReloadOff = false;
    AutoAssistant::isNoJumpOnEnter = false;
    AutoAssistant::isAutoAttack = false;
    AutoAssistant::isAttackOnDiscipleCall = false;
    // The only switch in this attack group that starts on.
    AutoAssistant::isTeleportToMob = true;
    AutoAssistant::isHitMobsToOneHp = false;
    AutoAssistant::isKillOneHpMobs = false;
    AutoAssistant::isAutoChangeTarget = false;
    AutoAssistant::isFocusBoss = false;
    AutoAssistant::isKsBossByPunch = false;
    AutoAssistant::isKsBossBySkill5 = false;
    AutoAssistant::ksBossHp = 0;
    // Clearing a busy flag does not stop or wait for the work behind it, so a test has to let such
    // work end before it resets. The same holds for the two gold flags further down.
    AutoAssistant::isSkillThreadBusy = false;
    AutoAssistant::isKillPlayers = false;
    AutoAssistant::isAutoKickSuper = false;
    AutoAssistant::isAutoKickBigBoss = false;
    AutoAssistant::isAutoEatSuper = false;
    AutoAssistant::isAutoBind = false;
    AutoAssistant::isAutoFlag = false;
    AutoAssistant::isAvoidBoss = false;
    AutoAssistant::isAutoEnergyCharge = false;
    AutoAssistant::isFollowTarget = false;
    AutoAssistant::followTarget = nullptr;
    // The pin is a switch, a pointer and an id; they are reset together so that none still names a
    // character the others have dropped.
    AutoAssistant::isPinTarget = false;
    AutoAssistant::pinnedChar = nullptr;
    AutoAssistant::pinnedCharId = 0;
    AutoAssistant::planet2RaceName.clear();
    AutoAssistant::superBossName.clear();
    // The chat remote control and the typed commands' settings.
    AutoAssistant::planet1RaceName.clear();
    ChatRemoteControl::isLinked = false;
    ChatRemoteControl::lastRunMs = 0;
    ChatRemoteControl::answeredEntry = nullptr;
    AutoAssistant::isReviveWithGems = false;
    AutoAssistant::isAutoReviveOthers = false;
    AutoAssistant::isAutoReviveDisciple = false;
    // Counted in seconds, as is earringDelaySeconds, while pickDelayMs is in milliseconds (600 is
    // 0.6 s).
    AutoAssistant::reviveDelaySeconds = 45;
    AutoAssistant::isBeanByStats = false;
    AutoAssistant::isDiscipleBeanByStats = false;
    AutoAssistant::beanHpThreshold = 0;
    AutoAssistant::beanKiThreshold = 0;
    AutoAssistant::discipleBeanHpThreshold = 0;
    AutoAssistant::discipleBeanKiThreshold = 0;
    AutoAssistant::isEatGrapes = false;
    AutoAssistant::isAutoEarring = false;
    AutoAssistant::earringDelaySeconds = 1;
    AutoAssistant::isStepInPlace = false;
    AutoAssistant::isQuitAtDisciplePower = false;
    AutoAssistant::discipleQuitPower = 0;
    AutoAssistant::isAutoChangeDisciple = false;
    AutoAssistant::discipleHpTarget = 0;
    AutoAssistant::discipleMpTarget = 0;
    AutoAssistant::discipleDamageTarget = 0;
    AutoAssistant::disciplePlanet = 0;
    AutoAssistant::isAutoAddHp = false;
    AutoAssistant::isAutoAddMp = false;
    AutoAssistant::isAutoAddDamage = false;
    AutoAssistant::isAutoAddArmour = false;
    AutoAssistant::hpTarget = 0;
    AutoAssistant::mpTarget = 0;
    AutoAssistant::damageTarget = 0;
    AutoAssistant::armourTarget = 0;
    // Picking starts with the wide choice on and the gems-only choice off.
    AutoAssistant::isPickAll = true;
    AutoAssistant::isPickGemsOnly = false;
    AutoAssistant::pickDelayMs = 600;
    AutoAssistant::isFarPick = false;
    AutoAssistant::farPickX = 0;
    AutoAssistant::farPickY = 0;
    AutoAssistant::isPickDiscipleDrops = false;
    AutoAssistant::isAutoDropItems = false;
    AutoAssistant::dropList.clear();
    AutoAssistant::isAutoConsign = false;
    AutoAssistant::buyItem = nullptr;
    AutoAssistant::buyCount = 0;
    AutoAssistant::isAutoUpgrade = false;
    AutoAssistant::upgradeItem = nullptr;
    // -1 cannot be mistaken for a real count, whereas 0 could mean an item without stars.
    AutoAssistant::upgradeTargetStars = -1;
    AutoAssistant::upgradeItemStars = -1;
    AutoAssistant::isClaimGold = false;
    AutoAssistant::isSellGold = false;
    AutoAssistant::sellItemId = 457;
    AutoAssistant::goldLowLimit = 200'000'000;
    AutoAssistant::goldNpcId = -1;
    AutoAssistant::isClaimGoldBusy = false;
    AutoAssistant::isSellGoldBusy = false;
    AutoAssistant::isAutoLuckySpin = false;
    AutoAssistant::isAutoMergeBalls = false;
    AutoAssistant::isAutoCallDragon = false;
    AutoAssistant::summonBallStars = 0;
    AutoAssistant::isAutoOpenIntrinsic = false;
    AutoAssistant::wantedIntrinsic.reset();
    AutoAssistant::intrinsicTargetPercent = 0;
    AutoAssistant::intrinsicPercent = 0;
    AutoAssistant::specialOutfitWord.clear();
    AutoAssistant::isHarvestBeans = false;
    AutoAssistant::isAskBeans = false;
    AutoAssistant::isGiveBeans = false;
    AutoAssistant::isLockMap = false;
    AutoAssistant::isLockPosition = false;
    AutoAssistant::lockX = 0;
    AutoAssistant::lockY = 0;
    AutoAssistant::shiftStep = 0;
    AutoAssistant::isGoback = false;
    AutoAssistant::gobackMapId = 0;
    AutoAssistant::gobackZoneId = 0;
    AutoAssistant::gobackX = 0;
    AutoAssistant::gobackY = 0;
    AutoAssistant::isReturnToZone = false;
    AutoAssistant::savedZoneId = 0;
    AutoAssistant::isEnteringZone = false;
    AutoAssistant::isAutoBarracks = false;
    AutoAssistant::isBossSearch = false;
    AutoAssistant::bossSearchZone = 0;
    // reset() leaves no name at all, unlike autoSayText and worldChatText below, which become
    // empty strings.
    AutoAssistant::bossSearchName.reset();
    AutoAssistant::isAutoLogin = false;
    AutoAssistant::isCheckLag = false;
    AutoAssistant::lagCountdown = 30;
    AutoAssistant::isAutoMode = false;
    AutoAssistant::serverVersion = 225;
    AutoAssistant::isAutoSay = false;
    AutoAssistant::isAutoWorldChat = false;
    AutoAssistant::autoSayText.clear();
    AutoAssistant::worldChatText.clear();
    // The last-run times go back to 0, the distant past for a clock that counts from 1970. With
    // FakeClock's default start, 1'700'000'000'000 - 0 exceeds any short delay at once; with a
    // fake clock started at 500, only 500 ms would seem to have passed and a 600 ms delay would
    // still be pending. A time left over from a test with a later clock would even lie in the
    // future.
    AutoAssistant::lastAutoItemMs = 0;
    AutoAssistant::lastGrapesMs = 0;
    AutoAssistant::lastHarvestMs = 0;
    AutoAssistant::lastPetInfoMs = 0;
    AutoAssistant::lastBossSearchMs = 0;
    AutoAssistant::lastBannerMs = 0;
    AutoAssistant::lastZoneListMs = 0;
    AutoAssistant::lastAutoBindMs = 0;
    AutoAssistant::lastSkillBarReloadMs = 0;
    AutoAssistant::lastDisciplePickMs = 0;
    AutoAssistant::lastAutoFlagMs = 0;
    AutoAssistant::lastAvoidBossMs = 0;
    AutoAssistant::lastZoneSaveMs = 0;
    AutoAssistant::lastStepInPlaceMs = 0;
    AutoAssistant::lastDiscipleBeanMs = 0;
    AutoAssistant::lastBeanByStatsMs = 0;
    AutoAssistant::lastAutoSayMs = 0;
    AutoAssistant::lastLuckySpinMs = 0;
    AutoAssistant::lastWorldChatMs = 0;
    AutoAssistant::lastFarPickMs = 0;
    AutoAssistant::lastEnergyChargeMs = 0;
    AutoAssistant::lastReviveMs = 0;
    AutoAssistant::lastBarracksMs = 0;
    AutoAssistant::lastEarringMs = 0;
    AutoAssistant::lastConsignMs = 0;
    AutoAssistant::lastPickMs = 0;
    AutoAssistant::lastChangeTargetMs = 0;
    AutoAssistant::lastReviveOthersMs = 0;
    AutoAssistant::lastReviveDiscipleMs = 0;
    AutoAssistant::lastLockPositionMs = 0;
    AutoAssistant::lastPinMs = 0;
    AutoAssistant::lastCallDragonMs = 0;
    AutoAssistant::lastDropMs = 0;
    AutoAssistant::lastBuyMs = 0;
    AutoAssistant::lastChangeDiscipleMs = 0;
    AutoAssistant::lastMergeBallsMs = 0;
    AutoAssistant::lastKillPlayersMs = 0;
    AutoAssistant::lastAskBeansMs = 0;
    AutoAssistant::lastGiveBeansMs = 0;
    AutoAssistant::lastStatAddMs = 0;
    AutoAssistant::lastFocusBossMs = 0;
    AutoAssistant::lastLagTickMs = 0;
    // Runs after the fields above, so TravelRunner::stop() already meets an assistant that is
    // switched off.
    resetTravelState();
    resetTrainingState();
}

}  // namespace testsupport
