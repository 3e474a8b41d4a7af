/*
 * Turns a patch into PCM by adding its voices one after the other into a float buffer, then
 * converting the sum to 16 bits. For each sample AddVoice takes an oscillator or noise value,
 * filters it if asked, scales it by the envelope and moves the phase on by the current frequency.
 * Envelope, pitch and cutoff depend only on the time within the voice, while phase, noise and
 * filter stages carry over from sample to sample.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// An exponential fall from 1 at u = 0 to exactly 0 at u = 1: fast at first, like a plucked string, and
// without the step a plain exponential leaves at its end.
float Fall(float u) {
    constexpr float kCurve = 4.f;
    const float floor = std::exp(-kCurve);
    return (std::exp(-kCurve * u) - floor) / (1.f - floor);
}

// Each stage takes its length off t, so the next counts from zero, and a stage of length 0 is
// passed over without dividing by it. With attack 0.005, decay 0.1 and sustain 0, t = 0.055 is
// halfway down the decay, at a level of about 0.12.
float Envelope(const SynthVoice& v, float t) {
    if (t < v.attack)
        return t / v.attack;
    t -= v.attack;
    if (t < v.decay)
        return v.sustain + (1.f - v.sustain) * Fall(t / v.decay);
    t -= v.decay;
    if (t < v.hold)
        return v.sustain;
    t -= v.hold;
    if (t < v.release)
        return v.sustain * Fall(t / v.release);
    return 0.f;
}

float ExpGlide(float from, float to, float u) {
    // The ratio below needs both ends above zero; otherwise the glide is a straight line. From 440
    // to 880 the halfway point is about 622, not 660, which is an even step in pitch.
    if (from <= 0.f || to <= 0.f)
        return from + (to - from) * u;
    return from * std::pow(to / from, u);
}

float Frequency(const SynthVoice& v, float t) {
    const float glide = v.glideSeconds > 0.f ? v.glideSeconds : v.Duration();
    const float u = glide > 0.f ? std::min(t / glide, 1.f) : 1.f;
    float hz = ExpGlide(v.startHz, v.endHz, u);
    if (!v.pitchSteps.empty()) {
        std::size_t step = v.pitchSteps.size() - 1;
        // With steps of 0 seconds the last offset holds throughout. Three steps of 0.1 s put t =
        // 0.15 on index 1, and later times stop at index 2.
        if (v.stepSeconds > 0.f)
            step = std::min(step, static_cast<std::size_t>(t / v.stepSeconds));
        hz *= std::exp2(v.pitchSteps[step] / 12.f);
    }
    return hz;
}

// Phase in [0, 1); every waveform is 0 at phase 0 so a voice starts on a zero crossing.
float Oscillate(Waveform w, float phase) {
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle: {
            // The quarter shift puts the zero crossing at phase 0: p = 0.25 gives 1 - 4 * 0.25 =
            // 0, and phase 0.25 gives the peak of 1.
            const float p = phase + 0.25f;
            return 1.f - 4.f * std::fabs(p - std::floor(p) - 0.5f);
        }
        case Waveform::SoftSquare: {
            constexpr float kEdge = 3.f;
            return std::tanh(kEdge * std::sin(kTwoPi * phase)) / std::tanh(kEdge);
        }
        case Waveform::Noise:
            break;
    }
    return 0.f;
}

// A fixed-seed xorshift, so a patch renders to the same samples every time and on every platform.
class NoiseSource {
public:
    // A state of zero would stay zero through every shift and xor.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.f - 1.f;
    }

private:
    std::uint32_t state_;
};

bool Stopped(const std::atomic<bool>* stop) {
    return stop && stop->load(std::memory_order_relaxed);
}

// Adds the voice to the mix; false when it was stopped before its end.
bool AddVoice(const SynthVoice& v, std::size_t voiceIndex, int sampleRate, std::vector<float>& mix,
              const std::atomic<bool>* stop) {
    const auto first = static_cast<std::size_t>(std::lround(v.delay * sampleRate));
    const auto count = static_cast<std::size_t>(std::ceil(v.Duration() * sampleRate));
    // The seed follows the voice's place in the patch, so two noise voices do not double the same
    // samples.
    NoiseSource noise(static_cast<std::uint32_t>(voiceIndex + 1) * 0x9E3779B9u);
    const float rate = static_cast<float>(sampleRate);
    const float lowPassEnd = v.lowPassEndHz > 0.f ? v.lowPassEndHz : v.lowPassHz;
    float phase = 0.f;
    float stage1 = 0.f;
    float stage2 = 0.f;
    // Start and length are rounded apart and can pass the end of the mix: at rate 10, a delay of
    // 0.16 and a length of 0.11 reach sample 4, while the mix holds 3.
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        if (Stopped(stop))
            return false;
        const float t = static_cast<float>(i) / rate;
        float sample = v.waveform == Waveform::Noise ? noise.Next() : Oscillate(v.waveform, phase);
        if (v.lowPassHz > 0.f) {
            // Two one-pole stages: a gentle 12 dB per octave slope.
            const float cutoff = ExpGlide(v.lowPassHz, lowPassEnd, t / v.Duration());
            // For a positive cutoff k stays between 0 and 1, so a stage moves towards its input
            // and never past it.
            const float k = 1.f - std::exp(-kTwoPi * cutoff / rate);
            stage1 += k * (sample - stage1);
            stage2 += k * (stage1 - stage2);
            sample = stage2;
        }
        mix[first + i] += sample * Envelope(v, t) * v.volume;
        // The phase is summed step by step rather than computed from t, so the wave stays
        // continuous while the pitch glides or jumps.
        phase += Frequency(v, t) / rate;
        phase -= std::floor(phase);
    }
    return true;
}

}  // namespace

float SynthPatch::Duration() const {
    float end = 0.f;
    for (const SynthVoice& v : voices)
        end = std::max(end, v.delay + v.Duration());
    return end;
}

std::vector<std::int16_t> RenderPatch(const SynthPatch& patch, int sampleRate,
                                      const std::atomic<bool>* stop) {
    std::vector<float> mix(static_cast<std::size_t>(std::ceil(patch.Duration() * sampleRate)), 0.f);
    for (std::size_t i = 0; i < patch.voices.size(); ++i)
        if (!AddVoice(patch.voices[i], i, sampleRate, mix, stop))
            return {};
    std::vector<std::int16_t> pcm(mix.size());
    std::transform(mix.begin(), mix.end(), pcm.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    });
    return pcm;
}

}  // namespace engine
