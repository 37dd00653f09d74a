/*
 * Maps game events to clip ids and volumes and passes them to SoundPlayer. Most event sounds go
 * through playCounted, which advances playCounter; playTouchPadSound shares that counter to thin
 * out its own clip. The sound and aura toggles flip a flag, store it through RecordStore and then
 * ask for new setting texts. Work that belongs to the game's side goes through hooks, each tested
 * first because it may be unset.
 */
#include "foundation/SoundEffects.h"

#include <vector>

#include "foundation/GameMath.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundPlayer.h"
#include "foundation/SysUtil.h"

namespace {
constexpr int32_t kStepTickPeriod = 8;
constexpr int32_t kTouchPadPeriod = 15;

// Only the lengths matter to the player: the clip files are named by position.
std::vector<int32_t> idsUpTo(int32_t count) {
    std::vector<int32_t> ids;
    for (int32_t id = 0; id < count; ++id) ids.push_back(id);
    return ids;
}
}  // namespace

SoundEffects& SoundEffects::getInstance() {
    // Built on the first call; everyone who comes through here shares one playCounter.
    static SoundEffects instance;
    return instance;
}

void SoundEffects::loadSounds(int32_t mapId) {
    (void)mapId;
    // The map id is ignored, so every call asks for the same 3 music and 31 sound entries.
    SoundPlayer::loadSounds(idsUpTo(MUSIC_COUNT), idsUpTo(SOUND_COUNT));
}

void SoundEffects::stopAll() {
    SoundPlayer::stopAll();
}

void SoundEffects::muteAll() {
    stopAll();
}

void SoundEffects::toggleSound() {
    // Flipped first, so the branches below act on the new state: on reloads the clips, off stops
    // what is playing. saveInt swallows a failed write, so the switch still holds for this run.
    SoundPlayer::isSoundOn = !SoundPlayer::isSoundOn;
    if (SoundPlayer::isSoundOn) {
        loadSounds(0);
        RecordStore::saveInt("isPlaySound", 1);
    } else {
        muteAll();
        RecordStore::saveInt("isPlaySound", 0);
    }
    buildSettingTexts();
}

void SoundEffects::toggleAura() {
    isPaintAura = !isPaintAura;
    RecordStore::saveInt("isPaintAura", isPaintAura ? 1 : 0);
    buildSettingTexts();
}

// The server answers with command 24, which stores the hat and rebuilds the setting rows.
void SoundEffects::toggleAccessories() {
    // Nothing is flipped or saved here, unlike the other toggles; the change waits for the answer.
    if (onToggleAccessories) onToggleAccessories();
}

void SoundEffects::buildSettingTexts() {
    if (onBuildSettingTexts) onBuildSettingTexts();
}

void SoundEffects::buildMenuOptionTexts() {
    if (onBuildMenuOptionTexts) onBuildMenuOptionTexts();
}

void SoundEffects::backToLoginScreen() {
    if (onBackToLoginScreen) onBackToLoginScreen();
}

bool SoundEffects::isMusicPlaying() {
    try {
        return SoundPlayer::isMusicPlaying();
    } catch (const std::exception&) {
        // A player that throws counts as no music, so callers need no handler of their own.
        return false;
    }
}

void SoundEffects::playAt(int32_t x, int32_t y, int32_t soundId, float volume) {
    (void)x;
    (void)y;
    // The position has no effect on the volume, and playCounter stays as it is.
    SoundPlayer::playSound(soundId, volume);
}

void SoundEffects::playCounted(int32_t soundId, float volume) {
    SoundPlayer::playSound(soundId, volume);
    playCounter += 1;
}

void SoundEffects::playOnStepTick(int32_t soundId, float volume) {
    // Tick 16 plays, 17 to 23 are silent and leave playCounter alone, 24 plays again.
    if (SysUtil::canvasTick % kStepTickPeriod == 0) playCounted(soundId, volume);
}

void SoundEffects::playSkillSound() {
    playCounted(23, 0.2f);
}
void SoundEffects::playSkill7Sound() {
    playCounted(22, 0.5f);
}
void SoundEffects::playSkill6Sound() {
    playCounted(21, 0.5f);
}
void SoundEffects::playSkill1Sound() {
    playCounted(19, 1.0f);
}
void SoundEffects::playSkill3Sound() {
    playCounted(15, 0.3f);
}
void SoundEffects::playSkill5Sound() {
    playCounted(16, 0.3f);
}
void SoundEffects::playSkill11Sound() {
    playCounted(26, 0.3f);
}
void SoundEffects::playPanelOpenSound() {
    playCounted(6, 0.5f);
}
void SoundEffects::playTabSound() {
    playCounted(11, 0.5f);
}
void SoundEffects::playMenuOpenSound() {
    playCounted(7, 0.5f);
}
void SoundEffects::playMenuSound() {
    playCounted(7, 0.5f);
}
void SoundEffects::playClickSound() {
    playCounted(8, 0.5f);
}
void SoundEffects::playPickupSound() {
    playCounted(0, 0.3f);
}
void SoundEffects::playRecoverSound() {
    // Goes straight to the player, so it does not shift the touch-pad rhythm kept in playCounter.
    SoundPlayer::playSound(20, 0.5f);
}
void SoundEffects::playBeanSound() {
    playCounted(12, 0.5f);
}
void SoundEffects::playFlashSound() {
    playCounted(25, 0.5f);
}
void SoundEffects::playChargeSound() {
    playCounted(27, 0.3f);
}
void SoundEffects::playState10Sound() {
    playCounted(4, 0.2f);
}
void SoundEffects::playArriveStepSound() {
    playCounted(1, 0.2f);
}
void SoundEffects::playStepSound(float volume) {
    playOnStepTick(1, volume);
}

void SoundEffects::playTransformedStepSound(float volume) {
    (void)volume;
    // The caller's volume is ignored; this step is always requested at 0.2.
    playOnStepTick(24, 0.2f);
}

void SoundEffects::playSoftStepSound() {
    playCounted(1, 0.1f);
}

void SoundEffects::playRandomHitSound(bool heavy, float volume) {
    (void)volume;
    const bool rare = GameMath::randomRange(0, 3) == 0;
    // A draw of 0 swaps in the rarer clip: 3 instead of 10 for a heavy hit, 2 instead of 9 for a
    // light one.
    const int32_t soundId = heavy ? (rare ? 3 : 10) : (rare ? 2 : 9);
    playCounted(soundId, 0.1f);
}

void SoundEffects::playDartSound(int32_t dartType) {
    playCounted(dartType == 13 ? 14 : 16, 0.1f);
}
void SoundEffects::playDartFlightSound() {
    playCounted(17, 0.5f);
}
void SoundEffects::playStrikeSound() {
    playCounted(17, 0.5f);
}
void SoundEffects::playBubbleSound() {
    SoundPlayer::playSound(13, 0.5f);
}
void SoundEffects::playRadarSound() {
    SoundPlayer::playSound(28, 0.5f);
}
void SoundEffects::playRadarResetSound() {
    SoundPlayer::playSound(29, 0.5f);
}

void SoundEffects::playTouchPadSound() {
    playCounter += 1;
    // Other counted sounds move the same counter. From 14, a touch makes 15 and plays; if a click
    // takes it to 15 first, the next touch makes 16 and stays silent.
    if (playCounter % kTouchPadPeriod == 0) SoundPlayer::playSound(19, 0.5f);
}

void SoundEffects::playGameMusic() {
    SoundPlayer::playMusic(MUSIC_GAME, 0.3f, true);
}

void SoundEffects::playShipMusic() {
    shipCount += 1;
    // shipCount starts at 1, so the first call makes it 2 and plays, the second makes 3 and is
    // silent, the third plays again.
    if (shipCount % 2 == 0) SoundPlayer::playMusic(MUSIC_SHIP, 0.3f, false);
}
