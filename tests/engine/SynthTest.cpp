#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/PatchRenderer.h"
#include "scenes/SoundTable.h"

namespace {

using engine::PatchRenderer;
using engine::RenderPatch;
using engine::SynthPatch;
using engine::SynthVoice;
using engine::Waveform;

constexpr int kRate = 44100;
constexpr float kFullScale = 32767.f;

float Peak(const std::vector<std::int16_t>& pcm) {
    int peak = 0;
    for (std::int16_t s : pcm)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / kFullScale;
}

// Upward zero crossings per second between two times: the pitch of a plain tone.
float EstimateHz(const std::vector<std::int16_t>& pcm, float fromSeconds, float toSeconds) {
    const auto from = static_cast<std::size_t>(fromSeconds * kRate);
    const auto to = std::min(pcm.size(), static_cast<std::size_t>(toSeconds * kRate));
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (pcm[i - 1] < 0 && pcm[i] >= 0)
            ++crossings;
    return static_cast<float>(crossings) / (toSeconds - fromSeconds);
}

SynthVoice HeldSine(float hz, float seconds) {
    return {.startHz = hz,
            .endHz = hz,
            .attack = 0.005f,
            .decay = 0.005f,
            .sustain = 1,
            .hold = seconds,
            .release = 0.005f,
            .volume = 0.5f};
}

TEST(Synth, EmptyPatchRendersNothing) {
    EXPECT_TRUE(RenderPatch({}, kRate).empty());
}

TEST(Synth, LengthReachesTheEndOfTheLatestVoiceAndGapsAreSilent) {
    SynthVoice early = HeldSine(440, 0.085f);  // ends at 0.1 s
    SynthVoice late = HeldSine(660, 0.035f);   // 0.05 s long
    late.delay = 0.2f;
    const auto pcm = RenderPatch({{early, late}}, kRate);
    EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::ceil(0.25f * kRate)));
    const auto gap = std::minmax_element(pcm.begin() + kRate / 10 + 1, pcm.begin() + kRate / 5);
    EXPECT_EQ(*gap.first, 0);
    EXPECT_EQ(*gap.second, 0);
    EXPECT_GT(Peak({pcm.begin() + kRate / 5, pcm.end()}), 0.4f);
}

TEST(Synth, PitchFollowsTheGlideAndTheSteps) {
    const auto steady = RenderPatch({{HeldSine(440, 0.3f)}}, kRate);
    EXPECT_NEAR(EstimateHz(steady, 0.05f, 0.25f), 440, 10);

    SynthVoice glide = HeldSine(200, 0.5f);
    glide.endHz = 800;
    glide.glideSeconds = 0.2f;
    const auto gliding = RenderPatch({{glide}}, kRate);
    EXPECT_LT(EstimateHz(gliding, 0, 0.05f), 300);
    EXPECT_NEAR(EstimateHz(gliding, 0.25f, 0.45f), 800, 15);

    SynthVoice octave = HeldSine(300, 0.3f);
    octave.pitchSteps = {0, 12};
    octave.stepSeconds = 0.15f;
    const auto stepped = RenderPatch({{octave}}, kRate);
    EXPECT_NEAR(EstimateHz(stepped, 0.02f, 0.14f), 300, 15);
    EXPECT_NEAR(EstimateHz(stepped, 0.17f, 0.29f), 600, 15);
}

TEST(Synth, TooLoudMixClampsInsteadOfWrapping) {
    SynthVoice loud = HeldSine(100, 0.1f);
    loud.volume = 0.9f;
    const auto pcm = RenderPatch({{loud, loud}}, kRate);
    // A quarter period in, both voices are at their crest: wrapping would turn it negative.
    const std::size_t crest = kRate / 100 * 2 + kRate / 400;
    EXPECT_EQ(pcm[crest], 32767);
}

TEST(Synth, NoiseRendersTheSameSamplesEveryTime) {
    const SynthPatch noise{
        {{.waveform = Waveform::Noise, .attack = 0.01f, .decay = 0.1f, .lowPassHz = 2000}}};
    const auto first = RenderPatch(noise, kRate);
    EXPECT_GT(Peak(first), 0.05f);
    EXPECT_EQ(first, RenderPatch(noise, kRate));
}

TEST(PatchRenderer, GoingStopsTheSoundItIsMaking) {
    auto renderer = std::make_unique<PatchRenderer>();
    // A short sound first: the renderer's thread is running when the long one is asked for.
    renderer->Render({{HeldSine(440, 0.01f)}}, kRate).wait();
    // Eight voices of a minute of filtered noise: seconds of work, the mix itself a few megabytes.
    const SynthVoice minute{
        .waveform = Waveform::Noise, .attack = 0.01f, .decay = 60, .lowPassHz = 4000, .lowPassEndHz = 200};
    const auto samples = renderer->Render({std::vector<SynthVoice>(8, minute)}, kRate);
    // Time for the thread to take it up; the renderer goes while it synthesises.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto going = std::async(std::launch::async, [&renderer] { renderer.reset(); });
    // A watchdog only: a renderer that finished the sound first also ends, and fails below.
    ASSERT_EQ(going.wait_for(std::chrono::seconds(120)), std::future_status::ready);
    EXPECT_THROW(samples.get(), std::future_error) << "the whole minute was rendered";
}

struct SoundLength {
    const char* clip;
    float minSeconds;
    float maxSeconds;
};

// Effects of play stay short; the end-of-game phrases may take longer. The score tick must end before
// the next one, 0.08 s later.
constexpr SoundLength kLengths[] = {
    {"button", 0.03f, 0.3f},      {"rewardCoin", 0.1f, 0.3f},        {"blockAppear", 0.05f, 0.3f},
    {"blockRotate", 0.03f, 0.3f}, {"blockDragAndBack", 0.03f, 0.3f}, {"blockPlace", 0.05f, 0.3f},
    {"blockMerges0", 0.1f, 0.3f}, {"blockMerges1", 0.1f, 0.3f},      {"blockMerges2", 0.1f, 0.3f},
    {"blockMerges3", 0.1f, 0.3f}, {"blockMerges4", 0.1f, 0.3f},      {"blockMerges5", 0.1f, 0.3f},
    {"blockMerges6", 0.2f, 0.6f}, {"explode", 0.2f, 0.6f},           {"cellRemove", 0.1f, 0.3f},
    {"gameover", 0.6f, 1.2f},     {"countScore", 0.01f, 0.08f},      {"bestScore", 0.6f, 1.2f},
};

TEST(SoundTable, EverySoundIsShortSoftAndStartsAndEndsOnSilence) {
    const auto sounds = hexfuse::AllSounds(hexfuse::GameSounds());
    EXPECT_EQ(sounds.size(), std::size(kLengths));
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.clip);
        const auto row = std::find_if(std::begin(kLengths), std::end(kLengths),
                                      [&](const SoundLength& l) { return sound.clip == l.clip; });
        ASSERT_NE(row, std::end(kLengths)) << "a sound without an expected length";
        const auto pcm = RenderPatch(*sound.patch, kRate);
        ASSERT_FALSE(pcm.empty());
        const float seconds = static_cast<float>(pcm.size()) / kRate;
        EXPECT_GE(seconds, row->minSeconds);
        EXPECT_LE(seconds, row->maxSeconds);
        EXPECT_LT(Peak(pcm), 0.8f);
        EXPECT_GT(Peak(pcm), 0.1f);
        EXPECT_LT(std::abs(pcm.front()) / kFullScale, 0.01f);
        EXPECT_LT(std::abs(pcm.back()) / kFullScale, 0.01f);
    }
}

TEST(SoundTable, MergeTonesRiseWithTheNewNumber) {
    const auto& merges = hexfuse::GameSounds().blockMerges;
    ASSERT_EQ(merges.size(), 7u);  // the new numbers 2 to 8
    for (std::size_t i = 1; i < merges.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(merges[i].voices.front().endHz, merges[i - 1].voices.front().endHz);
    }
}

}  // namespace
