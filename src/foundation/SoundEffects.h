#pragma once
#include <cstdint>
#include <functional>

// The game's one sound manager: one operation per game event, each playing a fixed sound at a
// fixed volume, the music, and the sound and aura settings.
class SoundEffects {
  public:
    static constexpr int32_t MUSIC_SHIP = 0;
    static constexpr int32_t MUSIC_GAME = 1;
    static constexpr int32_t MUSIC_COUNT = 3;
    // Sound id s is the file s of the sound folder.
    static constexpr int32_t SOUND_COUNT = 31;

    // Effects play sound 30 at this volume.
    static inline float effectVolume = 0.5f;
    // Transport-ship appearances; only grows.
    static inline int32_t shipCount = 1;

    int32_t playCounter = 0;

    static SoundEffects& getInstance();

    static void loadSounds(int32_t mapId);
    static void stopAll();
    static void muteAll();
    static void toggleSound();
    static void toggleAura();
    // Special auras are painted: the storage behind Char::isPaintAura, the setting toggleAura flips.
    static inline bool isPaintAura = true;
    static void toggleAccessories();
    static void buildSettingTexts();
    static void buildMenuOptionTexts();
    // The game menu offers "Delete account" as its last row; the server switches it.
    static inline bool isDeleteAccountShown = false;
    static void backToLoginScreen();
    // The game's side of toggleAccessories (the request), the two row builders (the panel's rows) and
    // backToLoginScreen; none does nothing.
    static inline std::function<void()> onToggleAccessories;
    static inline std::function<void()> onBuildSettingTexts;
    static inline std::function<void()> onBuildMenuOptionTexts;
    static inline std::function<void()> onBackToLoginScreen;
    static bool isMusicPlaying();
    static bool isShipSoundBlocked() { return false; }
    static void playAt(int32_t x, int32_t y, int32_t soundId, float volume);
    // Called by the canvas, the transport ship and the dispatcher; nothing to do.
    void update() {}
    void onShipUpdate() {}
    void onShipUpdateEnd() {}
    void onMessage() {}

    void playSkillSound();
    void playSkill7Sound();
    void playSkill6Sound();
    void playSkill1Sound();
    void playSkill3Sound();
    void playSkill5Sound();
    void playSkill11Sound();
    void playPanelOpenSound();
    void playTabSound();
    void playMenuOpenSound();
    void playMenuSound();
    void playClickSound();
    void playPickupSound();
    void playRecoverSound();
    void playBeanSound();
    void playFlashSound();
    void playChargeSound();
    void playState10Sound();
    void playArriveStepSound();
    void playStepSound(float volume);
    void playTransformedStepSound(float volume);
    void playSoftStepSound();
    void playRandomHitSound(bool heavy, float volume);
    void playDartSound(int32_t dartType);
    void playDartFlightSound();
    void playStrikeSound();
    void playBubbleSound();
    void playRadarSound();
    void playRadarResetSound();
    void playTouchPadSound();

    static void playGameMusic();
    static void playShipMusic();

  private:
    SoundEffects() = default;
    // Plays and advances playCounter.
    void playCounted(int32_t soundId, float volume);
    // Footsteps sound on every 8th canvas tick only; counted on the ticks they play.
    void playOnStepTick(int32_t soundId, float volume);
};
