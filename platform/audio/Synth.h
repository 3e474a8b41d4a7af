#pragma once
// A tiny synthesiser for short sound effects. A patch is a handful of voices, each one oscillator with
// a pitch glide, optional pitch steps and an envelope; rendering mixes them into mono PCM. The game
// describes its effects as patches instead of shipping recorded clips.

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

enum class Waveform {
    Sine,
    Triangle,
    SoftSquare,  // a square with rounded edges: warmer than a true square, still reedy
    Noise,       // white noise, shaped by the voice's low-pass
};

// One oscillator. Its envelope rises linearly over `attack`, falls to `sustain` over `decay`, holds for
// `hold` and falls to silence over `release`; both falls are exponential curves that reach exactly 0, so
// every voice starts and ends on silence and never clicks.
struct SynthVoice {
    Waveform waveform = Waveform::Sine;
    float startHz = 440;
    float endHz = 440;
    // Seconds the glide from startHz to endHz takes (exponential in pitch); 0 glides over the whole voice.
    float glideSeconds = 0;
    // Semitone offsets applied one after the other, each for stepSeconds: an arpeggio within one voice.
    // The last step lasts to the end of the voice. Empty means no steps.
    std::vector<float> pitchSteps{};
    float stepSeconds = 0;
    // Seconds of silence before the voice starts, for a second note or a phrase.
    float delay = 0;
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0;  // level held after the decay, 0 to 1
    float hold = 0;
    float release = 0;
    float volume = 0.3f;  // peak level of this voice, as a fraction of full scale
    // One-pole low-pass cutoff in Hz, gliding from lowPassHz to lowPassEndHz over the voice (0 = off;
    // lowPassEndHz 0 keeps lowPassHz). Meant for noise, which is harsh unfiltered.
    float lowPassHz = 0;
    float lowPassEndHz = 0;

    float Duration() const { return attack + decay + hold + release; }
};

struct SynthPatch {
    std::vector<SynthVoice> voices;

    // Seconds until the last voice has ended.
    float Duration() const;
};

// Renders the patch as mono 16-bit PCM at sampleRate, as many samples as the patch lasts. The mix is
// clamped to full scale rather than wrapping, though a well-made patch stays far below it. Once `stop`
// is set (by another thread) the rendering gives up at once and returns no samples.
std::vector<std::int16_t> RenderPatch(const SynthPatch& patch, int sampleRate,
                                      const std::atomic<bool>* stop = nullptr);

}  // namespace engine
