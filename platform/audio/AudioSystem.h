#pragma once
// The audio model: sound sources with one voice each, played now or after a delay of game time, and
// the output a backend provides (a mixer, or nothing when headless or without a sound device).

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/PatchRenderer.h"
#include "platform/audio/Synth.h"

namespace engine {

// What a backend plays. Each voice sounds one clip at a time: playing it again restarts it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm,
                          int sampleRate) = 0;
    virtual void Play(int voice, const std::string& clip) = 0;
};

struct PlayedSound {
    int voice;
    std::string clip;
    double time;  // game time at which it started
};

class AudioSystem {
public:
    // The new output receives every clip loaded so far.
    void SetOutput(AudioOutput* output);
    AudioOutput* Output() const { return output_; }
    int NewVoice() { return nextVoice_++; }
    // Clips are kept here too, so an output set later (or replaced) still gets every clip.
    void LoadClip(const std::string& name, std::vector<std::int16_t> monoPcm, int sampleRate);
    // A clip made by the synthesiser, rendered only once there is an output to play it (never headless),
    // on a thread of its own; it reaches the output when ready, or at its first play, which waits for it.
    // Without threads (the web build) it is rendered at its first play.
    void LoadPatch(const std::string& name, const SynthPatch& patch, int sampleRate);
    bool HasClip(const std::string& name) const;
    void Play(int voice, const std::string& clip, double delay);
    // Starts the delayed sounds that are due; called by the engine once a frame.
    void Update(double now);
    // Game seconds until the first delayed sound is due (a very large number when none waits).
    double SecondsToNextSound() const;
    // The sounds started lately (a few hundred at most), oldest first; tests read it.
    const std::vector<PlayedSound>& History() const { return history_; }

private:
    struct Pending {
        int voice;
        std::string clip;
        double due;
    };
    struct Clip {
        std::string name;
        int rate;
        std::vector<std::int16_t> pcm;
        std::optional<SynthPatch> patch;  // still to be rendered into pcm
        std::shared_future<std::vector<std::int16_t>> rendering;
        bool delivered = false;  // the output has it
    };
    void Start(int voice, const std::string& clip, double now);
    // Renders what the output will need, hands over what is ready; `wait` waits for a render under way.
    void Prepare(Clip& clip, bool wait);

    AudioOutput* output_ = nullptr;
    int nextVoice_ = 0;
    double now_ = 0;
    std::vector<Clip> clips_;
    std::vector<Pending> pending_;
    std::vector<PlayedSound> history_;
    // Last: its thread ends before the clips it fills go.
    PatchRenderer renderer_;
};

// A sound source laid out in a scene: one clip, one voice.
class AudioSource : public Component {
public:
    explicit AudioSource(std::string clip = "") : clip_(std::move(clip)) {}
    void OnCreate() override;
    const std::string& Clip() const { return clip_; }
    void Play();
    void PlayDelayed(double seconds);

private:
    std::string clip_;
    int voice_ = -1;
};

}  // namespace engine
