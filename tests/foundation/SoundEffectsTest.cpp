/*
 * Checks SoundEffects against a fake audio backend that records each call with its clip and
 * volume. Besides playing clips, many events raise playCounter, which the touch pad sound depends
 * on, so the tests follow both. The sound switch, the canvas tick and the ship count are static,
 * and tests set them where the outcome depends on them. The last tests cover music and the
 * switches saved through RecordStore.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "actors/Char.h"
#include "foundation/RecordStore.h"
#include "foundation/SoundFixture.h"

using Call = testsupport::FakeAudio::Call;

namespace {
class SoundEffectsTest : public SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        loadAll();
        // Must follow loadAll, so that its load calls are not mistaken for calls made by a test.
        audio.clearCalls();
        // A fixed start decides which ships get the tune; from 1, the first one does.
        SoundEffects::shipCount = 1;
    }
    SoundEffects& effects() { return SoundEffects::getInstance(); }
};

// One row of the table below: how to trigger an event, and the clip and volume expected from it.
// counts tells whether the event raises playCounter by one.
struct EventSound {
    const char* name;
    std::function<void(SoundEffects&)> play;
    int soundId;
    float volume;
    bool counts;
};

// The lambdas bring methods with different parameters to one signature. Some arguments matter and
// some do not: playStepSound(0.7f) is heard at 0.7, but playTransformedStepSound(0.9f) at 0.2.
// playDartSound picks clip 14 for 13 and clip 16 for 2.
const std::vector<EventSound> eventSounds = {
    {"skill", [](SoundEffects& e) { e.playSkillSound(); }, 23, 0.2f, true},
    {"skill7", [](SoundEffects& e) { e.playSkill7Sound(); }, 22, 0.5f, true},
    {"skill6", [](SoundEffects& e) { e.playSkill6Sound(); }, 21, 0.5f, true},
    {"skill1", [](SoundEffects& e) { e.playSkill1Sound(); }, 19, 1.0f, true},
    {"skill3", [](SoundEffects& e) { e.playSkill3Sound(); }, 15, 0.3f, true},
    {"skill5", [](SoundEffects& e) { e.playSkill5Sound(); }, 16, 0.3f, true},
    {"skill11", [](SoundEffects& e) { e.playSkill11Sound(); }, 26, 0.3f, true},
    {"panelOpen", [](SoundEffects& e) { e.playPanelOpenSound(); }, 6, 0.5f, true},
    {"tab", [](SoundEffects& e) { e.playTabSound(); }, 11, 0.5f, true},
    {"menuOpen", [](SoundEffects& e) { e.playMenuOpenSound(); }, 7, 0.5f, true},
    {"menu", [](SoundEffects& e) { e.playMenuSound(); }, 7, 0.5f, true},
    {"click", [](SoundEffects& e) { e.playClickSound(); }, 8, 0.5f, true},
    {"pickup", [](SoundEffects& e) { e.playPickupSound(); }, 0, 0.3f, true},
    {"recover", [](SoundEffects& e) { e.playRecoverSound(); }, 20, 0.5f, false},
    {"bean", [](SoundEffects& e) { e.playBeanSound(); }, 12, 0.5f, true},
    {"flash", [](SoundEffects& e) { e.playFlashSound(); }, 25, 0.5f, true},
    {"charge", [](SoundEffects& e) { e.playChargeSound(); }, 27, 0.3f, true},
    {"state10", [](SoundEffects& e) { e.playState10Sound(); }, 4, 0.2f, true},
    {"arriveStep", [](SoundEffects& e) { e.playArriveStepSound(); }, 1, 0.2f, true},
    {"step", [](SoundEffects& e) { e.playStepSound(0.7f); }, 1, 0.7f, true},
    {"transformedStep", [](SoundEffects& e) { e.playTransformedStepSound(0.9f); }, 24, 0.2f, true},
    {"softStep", [](SoundEffects& e) { e.playSoftStepSound(); }, 1, 0.1f, true},
    {"dart13", [](SoundEffects& e) { e.playDartSound(13); }, 14, 0.1f, true},
    {"dart", [](SoundEffects& e) { e.playDartSound(2); }, 16, 0.1f, true},
    {"dartFlight", [](SoundEffects& e) { e.playDartFlightSound(); }, 17, 0.5f, true},
    {"strike", [](SoundEffects& e) { e.playStrikeSound(); }, 17, 0.5f, true},
    {"bubble", [](SoundEffects& e) { e.playBubbleSound(); }, 13, 0.5f, false},
    {"radar", [](SoundEffects& e) { e.playRadarSound(); }, 28, 0.5f, false},
    {"radarReset", [](SoundEffects& e) { e.playRadarResetSound(); }, 29, 0.5f, false},
    {"effectAt", [](SoundEffects&) { SoundEffects::playAt(5, 6, 30, SoundEffects::effectVolume); }, 30, 0.5f,
     false},
};
}  // namespace

// Turning sound off silences the clips but not the counting, so playCounter moves the same way in
// both passes. The step rows also need a gameTick on which footsteps sound, and this test does not
// set one itself.
TEST_F(SoundEffectsTest, EveryEventPlaysItsSoundAtItsVolumeAndCountsWhereMarked) {
    for (const bool soundOn : {true, false}) {
        MainCanvas::isPlaySound = soundOn;
        for (const auto& event : eventSounds) {
            SCOPED_TRACE(std::string(event.name) + (soundOn ? " on" : " off"));
            audio.clearCalls();
            // The counter runs on from row to row, so only the difference is compared.
            const int32_t before = effects().playCounter;
            event.play(effects());
            EXPECT_EQ(effects().playCounter - before, event.counts ? 1 : 0);
            if (soundOn) {
                EXPECT_EQ(
                    audio.calls(),
                    (std::vector<Call>{{"play", "/sound/" + std::to_string(event.soundId), event.volume}}));
            } else {
                EXPECT_TRUE(audio.calls().empty());
            }
        }
    }
}

TEST_F(SoundEffectsTest, FootstepsSoundOnlyOnEveryEighthCanvasTick) {
    // Ticks just beside 8 and 16, and the first one. On these a step neither plays nor counts,
    // unlike a muted event, which still counts.
    for (int32_t tick : {1, 7, 9, 15}) {
        MainCanvas::gameTick = tick;
        const int32_t before = effects().playCounter;
        effects().playStepSound(0.5f);
        effects().playTransformedStepSound(0.5f);
        EXPECT_EQ(effects().playCounter, before) << tick;
    }
    EXPECT_TRUE(audio.calls().empty());
    MainCanvas::gameTick = 16;
    effects().playStepSound(0.5f);
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/1", 0.5f}}));
}

// The requested volume of 0.9 does not matter; hits are heard at 0.1. The clip is picked at random
// from two per kind, so 200 rounds are played to let the rarer one turn up as well.
TEST_F(SoundEffectsTest, HitsAreMostlyTheCommonSoundAtALowVolume) {
    std::set<std::string> heavy, light;
    for (int i = 0; i < 200; ++i) {
        effects().playRandomHitSound(true, 0.9f);
        effects().playRandomHitSound(false, 0.9f);
    }
    const auto calls = audio.calls();
    ASSERT_EQ(calls.size(), 400u);
    // The two kinds were played in turn, so even positions belong to the first call and odd ones
    // to the second.
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_FLOAT_EQ(calls[i].volume, 0.1f);
        (i % 2 == 0 ? heavy : light).insert(calls[i].clip);
    }
    EXPECT_EQ(heavy, (std::set<std::string>{"/sound/10", "/sound/3"}));
    EXPECT_EQ(light, (std::set<std::string>{"/sound/9", "/sound/2"}));
}

// Each touch pad call counts, but it sounds only when the counter reaches a multiple of 15. Other
// events share the counter: 14 clicks bring it to 14, the touch makes it 15 and plays, the next 14
// end at 29 in silence, and one more reaches 30.
TEST_F(SoundEffectsTest, TheTouchPadSoundsOnEveryFifteenthCount) {
    effects().playCounter = 0;
    for (int i = 0; i < 14; ++i) effects().playClickSound();
    audio.clearCalls();
    effects().playTouchPadSound();
    EXPECT_EQ(effects().playCounter, 15);
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"play", "/sound/19", 0.5f}}));
    audio.clearCalls();
    for (int i = 0; i < 14; ++i) effects().playTouchPadSound();
    EXPECT_TRUE(audio.calls().empty());
    effects().playTouchPadSound();
    EXPECT_EQ(audio.calls().size(), 1u);
}

// Ships alternate between tune and silence, starting with the tune because of the shipCount set in
// SetUp.
TEST_F(SoundEffectsTest, TheShipTunePlaysOnEverySecondShip) {
    const std::vector<bool> heard = {true, false, true, false};
    for (size_t ship = 0; ship < heard.size(); ++ship) {
        audio.clearCalls();
        SoundEffects::playShipMusic();
        EXPECT_EQ(audio.callsOf("play").size(), heard[ship] ? 1u : 0u) << ship;
        for (const auto& call : audio.calls()) EXPECT_EQ(call.clip, "/music/0");
    }
    // The tune goes through play as a single clip, so it does not count as running music.
    EXPECT_FALSE(SoundEffects::isMusicPlaying());
}

// Game music uses the looping call, not the one for single clips, and at a very low volume of
// 0.01.
TEST_F(SoundEffectsTest, GameMusicLoopsTheGameTune) {
    SoundEffects::playGameMusic();
    EXPECT_EQ(audio.calls(), (std::vector<Call>{{"loop", "/music/1", 0.01f}}));
}

TEST_F(SoundEffectsTest, ToggleSoundStoresTheSettingAndLoadsTheClipsOnce) {
    // Music is started first, so that switching the sound off has something to stop.
    SoundEffects::playGameMusic();
    SoundEffects::toggleSound();
    EXPECT_FALSE(MainCanvas::isPlaySound);
    EXPECT_EQ(RecordStore::loadInt("isPlaySound"), 0);
    EXPECT_EQ(audio.callsOf("stopMusic").size(), 1u);

    SoundEffects::toggleSound();
    EXPECT_TRUE(MainCanvas::isPlaySound);
    EXPECT_EQ(RecordStore::loadInt("isPlaySound"), 1);
    // SetUp already loaded the clips and cleared the record of it, so a load seen here would be a
    // second one.
    EXPECT_TRUE(audio.callsOf("load").empty());
    audio.clearCalls();
    // A click after switching back on shows that the clips loaded earlier still play.
    effects().playClickSound();
    EXPECT_EQ(audio.calls().size(), 1u);
}

TEST_F(SoundEffectsTest, ToggleAuraFlipsAndStoresTheSetting) {
    // The flag is static, so the test sets its starting value instead of relying on what ran
    // before. Both directions are checked, in memory and in the stored record, where true is 1 and
    // false is 0.
    Char::isPaintAura = true;
    SoundEffects::toggleAura();
    EXPECT_FALSE(Char::isPaintAura);
    EXPECT_EQ(RecordStore::loadInt("isPaintAura"), 0);
    SoundEffects::toggleAura();
    EXPECT_TRUE(Char::isPaintAura);
    EXPECT_EQ(RecordStore::loadInt("isPaintAura"), 1);
}
