#pragma once
// The engine's audio output through SDL_mixer: one reserved channel per voice, each clip converted once
// to the device's format. Without a sound device it stays silent and says so in one warning line.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace engine {

class Mixer : public AudioOutput {
public:
    // Opens the default sound device when enabled.
    explicit Mixer(bool enabled);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool Open() const { return open_; }
    void LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) override;
    void Play(int voice, const std::string& clip) override;
    // The clip as the device plays it; nullptr when unknown or silent.
    const Mix_Chunk* Chunk(const std::string& clip) const;
    int DeviceRate() const { return rate_; }
    int DeviceChannels() const { return channels_; }

private:
    struct Clip {
        std::vector<Uint8> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    void FreeClip(Clip& clip);

    bool open_ = false;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int voices_ = 0;  // channels allocated, all reserved for voices
    std::map<std::string, Clip> clips_;
};

}  // namespace engine
