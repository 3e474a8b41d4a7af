// Sound through SDL_mixer on SDL's dummy device: clips converted to the device's format, each voice playing
// on its own, and silence with a single warning when there is no device.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/window/WindowTestSupport.h"

namespace {

using namespace engine;

std::vector<std::int16_t> Tone(int rate, double seconds) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(rate * seconds));
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    return pcm;
}

int WarningCount() {
    int count = 0;
    for (const LogLine& line : Log::Lines())
        count += line.level == LogLevel::Warning;
    return count;
}

// Whether SDL's thread that feeds the sound device runs in this process (SDL names it "SDLAudioP...").
bool DeviceThreadRuns() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (name.starts_with("SDLAudioP"))
            return true;
    }
    return false;
}

// The thread names itself once it runs, which may be a moment after the device opens on a busy machine.
bool DeviceThreadStarts() {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (DeviceThreadRuns())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        windowtest::UseTestDrivers();
        Log::Clear();
    }
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerTest, ClipsBecomeStereoAtTheDevicesRate) {
    Mixer mixer(true);
    ASSERT_TRUE(mixer.Open());
    for (int rate : {22050, 44100, 48000}) {
        const std::string name = "tone" + std::to_string(rate);
        mixer.LoadClip(name, Tone(rate, 0.5), rate);
        const std::size_t bytes = mixer.ClipBytes(name);
        ASSERT_GT(bytes, 0u) << rate;
        const double seconds = bytes / (2.0 * mixer.DeviceChannels() * mixer.DeviceRate());
        EXPECT_NEAR(seconds, 0.5, 0.01) << "from " << rate << " Hz";
    }
}

TEST_F(MixerTest, EachVoicePlaysOnItsOwn) {
    Mixer mixer(true);
    ASSERT_TRUE(mixer.Open());
    mixer.LoadClip("long", Tone(22050, 2), 22050);
    mixer.Play(20, "long");
    mixer.Play(3, "long");
    EXPECT_TRUE(mixer.Playing(20));
    EXPECT_TRUE(mixer.Playing(3));
    EXPECT_FALSE(mixer.Playing(4));
    mixer.Play(5, "no such clip");
    EXPECT_FALSE(mixer.Playing(5));
    // A short clip ends by itself; its voice is then free.
    mixer.LoadClip("short", Tone(22050, 0.02), 22050);
    mixer.Play(4, "short");
    EXPECT_TRUE(mixer.Playing(4));
    for (int i = 0; i < 200 && mixer.Playing(4); ++i)
        SDL_Delay(5);
    EXPECT_FALSE(mixer.Playing(4));
    EXPECT_TRUE(mixer.Playing(20));
}

TEST_F(MixerTest, NoDeviceMeansSilenceAndOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Mixer mixer(true);
    EXPECT_FALSE(mixer.Open());
    mixer.LoadClip("tone", Tone(22050, 0.1), 22050);
    mixer.Play(0, "tone");
    mixer.Play(0, "tone");
    EXPECT_EQ(WarningCount(), 1);
}

TEST_F(MixerTest, GoingDoesNotWaitForTheDeviceToClose) {
    {
        Mixer mixer(true);
        ASSERT_TRUE(mixer.Open());
        mixer.LoadClip("long", Tone(22050, 2), 22050);
        mixer.Play(0, "long");
        ASSERT_TRUE(DeviceThreadStarts());
    }
    // SDL's thread sleeps two buffers and more before it lets a closed device go, though nothing plays.
    EXPECT_TRUE(DeviceThreadRuns()) << "the mixer waited for the device to close";
    // A mixer made next waits for it instead, and plays.
    Mixer next(true);
    ASSERT_TRUE(next.Open());
    next.LoadClip("long", Tone(22050, 2), 22050);
    next.Play(0, "long");
    EXPECT_TRUE(next.Playing(0));
}

TEST_F(MixerTest, SoundTurnedOffSaysNothing) {
    Mixer mixer(false);
    EXPECT_FALSE(mixer.Open());
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(MixerTest, ClipsLoadedBeforeTheWindowOpensStillPlay) {
    REQUIRE_DISPLAY();
    Engine engine;
    engine.Audio().LoadClip("tone", Tone(22050, 2), 22050);
    SdlBackend backend(SdlBackendOptions{.vsync = false, .audio = true});
    backend.LoadAssets(engine);
    ASSERT_TRUE(backend.AudioOpen());
    const int voice = engine.Audio().NewVoice();
    engine.Audio().Play(voice, "tone", 0);
    EXPECT_TRUE(backend.VoicePlaying(voice));
}

}  // namespace
