#pragma once
// The audio model: sound sources with one voice each, played now or after a delay of game time, and
// the output a backend provides (a mixer, or nothing when headless or without a sound device).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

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
    bool HasClip(const std::string& name) const;
    void Play(int voice, const std::string& clip, double delay);
    // Starts the delayed sounds that are due; called by the engine once a frame.
    void Update(double now);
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
        std::vector<std::int16_t> pcm;
        int rate;
    };
    void Start(int voice, const std::string& clip, double now);

    AudioOutput* output_ = nullptr;
    int nextVoice_ = 0;
    double now_ = 0;
    std::vector<Clip> clips_;
    std::vector<Pending> pending_;
    std::vector<PlayedSound> history_;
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
