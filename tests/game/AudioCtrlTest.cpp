// The sound player as the scene builds it: every slot filled, the switch stored and honoured across a
// restart, delays in game time, and the merge sound of each new number.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/FilePreferencesStore.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "scenes/AudioScene.h"
#include "services/AudioCtrl.h"

using hexfuse::AudioCtrl;
using hexfuse::Setting;

namespace {

constexpr float kFrame = 1 / 60.f;

// Instantiates the same template the scene uses, so the tests see the real wiring of the slots.
// The engine owns the player; the reference is good only while that engine lives.
AudioCtrl& BuildAudioCtrl(engine::Engine& engine) {
    return *engine.Instantiate(hexfuse::AudioCtrlTemplate).GetComponent<AudioCtrl>();
}

// Lists clips in the order they started. A delayed play is missing until its delay has run out,
// and a play blocked by the switch never appears.
std::vector<std::string> PlayedClips(engine::Engine& engine) {
    std::vector<std::string> clips;
    for (const auto& sound : engine.Audio().History())
        clips.push_back(sound.clip);
    return clips;
}

class SoundPlayer : public ::testing::Test {
protected:
    // The store is bound before the player is built, so the player reads its switch from this
    // empty store. Teardown runs the other way: the engine with its player goes before the binding
    // and the store.
    engine::MemoryPreferencesStore store;
    Setting::StoreBinding binding = Setting::UseStore(store);
    engine::Engine engine;
    AudioCtrl& audio = BuildAudioCtrl(engine);
};

TEST_F(SoundPlayer, EverySlotHasASourceWithItsClipLoaded) {
    ASSERT_EQ(AudioCtrl::Instance(), &audio);
    std::vector<engine::AudioSource*> slots;
    // Each entry pairs a clip name with a pointer to a member, so audio.*slot.field reads that
    // slot from this player. A slot wired to the wrong source is caught by comparing clip names.
    for (const AudioCtrl::NamedSlot& slot : AudioCtrl::SingleSlots()) {
        ASSERT_NE(audio.*slot.field, nullptr) << slot.clip;
        EXPECT_EQ((audio.*slot.field)->Clip(), slot.clip) << "a slot plays the clip of its own name";
        slots.push_back(audio.*slot.field);
    }
    // 11 single slots and 7 merge sounds, 18 in all. A new slot must be added to the table and to
    // this count, or the check below does not cover it.
    EXPECT_EQ(slots.size(), 11u);
    ASSERT_EQ(audio.blockMerges.size(), 7u);
    slots.insert(slots.end(), audio.blockMerges.begin(), audio.blockMerges.end());
    for (engine::AudioSource* slot : slots) {
        ASSERT_NE(slot, nullptr);
        EXPECT_TRUE(engine.Audio().HasClip(slot->Clip())) << slot->Clip();
    }
}

TEST_F(SoundPlayer, AFreshInstallationPlaysEffects) {
    EXPECT_TRUE(audio.enableEffect());
    EXPECT_TRUE(audio.IsEnableEffect());
    // A negative delay plays at once, so the clip is in the history without a single frame being
    // run.
    audio.PlayEffect(audio.blockPlace, -1);
    EXPECT_EQ(PlayedClips(engine), std::vector<std::string>{"blockPlace"});
}

TEST_F(SoundPlayer, WithTheSwitchOffOnlyAForcedPlaySounds) {
    audio.SetEnableEffect(false);
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(store.GetInt(Setting::Key_EnableEffect, -1), 0);
    audio.PlayEffect(audio.button, -1);
    // This play would be due after 12 frames. The 30 frames that follow give it ample time, so its
    // absence shows that it was dropped and not just late.
    audio.PlayEffect(audio.countScore, 0.2f);
    for (int i = 0; i < 30; ++i)
        engine.Frame(kFrame);
    // The forced play ignores the switch, and the history holding nothing else proves that both
    // ordinary plays were silent.
    audio.ForcePlayEffect(audio.gameover);
    EXPECT_EQ(PlayedClips(engine), std::vector<std::string>{"gameover"});

    audio.SetEnableEffect(true);
    EXPECT_EQ(store.GetInt(Setting::Key_EnableEffect, -1), 1);
    audio.PlayEffect(audio.button, -1);
    EXPECT_EQ(PlayedClips(engine).back(), "button");
}

// Each case on a fresh clock, so without the fixture's player: one lives at a time.
TEST(SoundPlayerClock, ADelayedPlayWaitsThatLongInGameTime) {
    engine::MemoryPreferencesStore store;
    const Setting::StoreBinding binding = Setting::UseStore(store);
    struct Case {
        float delay;
        int silentFrames;  // 0.5 s is 30 frames of 1/60 s; 0 and less play at once
        double startTime;
    };
    for (const Case& c : std::vector<Case>{{0.5f, 30, 0.5}, {0, 0, 0}, {-1, 0, 0}}) {
        SCOPED_TRACE(c.delay);
        // Declared inside the loop so that the previous engine and its player are gone before the
        // next player is built, and so that time starts at zero.
        engine::Engine run;
        AudioCtrl& ctrl = BuildAudioCtrl(run);
        ctrl.PlayEffect(ctrl.explode, c.delay);
        int frames = 0;
        // The history is tested before each frame, so an immediate play ends with frames at 0,
        // while a delay of 0.5 s ends at 30. The limit of 60 turns a sound that never comes into a
        // failure instead of an endless loop.
        while (run.Audio().History().empty() && frames < 60) {
            run.Frame(kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, c.silentFrames);
        ASSERT_EQ(run.Audio().History().size(), 1u);
        EXPECT_NEAR(run.Audio().History()[0].time, c.startTime, 1e-6);
    }
}

// The sound's index is the new number minus 2: 2 gives entry 0, 7 gives entry 5 and 8 gives the
// last, entry 6. Numbers outside 2 to 8 give null.
TEST_F(SoundPlayer, AMergePlaysTheSoundOfItsNewNumber) {
    EXPECT_EQ(audio.BlockMergeEffect(2), audio.blockMerges[0]);
    EXPECT_EQ(audio.BlockMergeEffect(7), audio.blockMerges[5]);
    EXPECT_EQ(audio.BlockMergeEffect(8), audio.blockMerges[6]);
    EXPECT_EQ(audio.BlockMergeEffect(1), nullptr);
    EXPECT_EQ(audio.BlockMergeEffect(9), nullptr);
    audio.PlayEffect(audio.BlockMergeEffect(2), -1);
    audio.PlayEffect(audio.BlockMergeEffect(7), -1);
    EXPECT_EQ(PlayedClips(engine), (std::vector<std::string>{"blockMerges0", "blockMerges5"}));
}

TEST(SoundSwitch, StaysOffAcrossARestart) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    // Clearing the folder first removes what an aborted run with the same id may have left.
    const auto folder =
        std::filesystem::temp_directory_path() / ("hexfuse-audio-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        // The inner scope plays the first run of the game. Its end destroys the player, the
        // binding and the store, so the second run can know the switch only from the files in the
        // folder.
        engine::FilePreferencesStore store(folder);
        auto binding = Setting::UseStore(store);
        engine::Engine engine;
        BuildAudioCtrl(engine).SetEnableEffect(false);
    }
    // The first player must have given up its place as the single instance before another is
    // built.
    EXPECT_EQ(AudioCtrl::InstanceOrNull(), nullptr);
    engine::FilePreferencesStore store(folder);
    auto binding = Setting::UseStore(store);
    engine::Engine engine;
    AudioCtrl& audio = BuildAudioCtrl(engine);
    EXPECT_FALSE(audio.enableEffect());
    EXPECT_FALSE(audio.IsEnableEffect());
    audio.PlayEffect(audio.button, -1);
    EXPECT_TRUE(engine.Audio().History().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
