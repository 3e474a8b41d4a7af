#pragma once
// The engine's audio output through SDL_mixer: one reserved channel per voice, each clip converted once
// to the device's format. The library and the device are opened on a thread of their own, started with
// the mixer; the first call that needs them waits for it. The device is closed on another once the mixer
// goes: a mixer made later waits for that, a quit does not. Without a sound device (or without SDL_mixer)
// it stays silent and says so in one warning line.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"

namespace engine {

struct MixerLibrary;

class Mixer : public AudioOutput {
public:
    // Starts opening the default sound device when enabled, and returns at once.
    explicit Mixer(bool enabled);
    // Stops every voice at once; the device closes behind it.
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool Enabled() const { return enabled_; }
    // Waits for the device to be open; false when there is none.
    bool Open();
    void LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) override;
    // Playing a voice again restarts it with the new clip.
    void Play(int voice, const std::string& clip) override;
    // Bytes of the clip as the device plays it; 0 when unknown or silent.
    std::size_t ClipBytes(const std::string& clip) const;
    bool Playing(int voice);
    int DeviceRate() const { return rate_; }
    int DeviceChannels() const { return channels_; }

private:
    struct Clip {
        std::vector<Uint8> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    // Runs on the opening thread; returns what failed, or an empty string.
    std::string OpenDevice();
    void FreeClip(Clip& clip);

    const bool enabled_;
    std::future<std::string> opening_;
    bool open_ = false;
    bool waited_ = false;
    const MixerLibrary* mix_ = nullptr;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    int voices_ = 0;  // channels allocated, all reserved for voices
    std::map<std::string, Clip> clips_;
};

}  // namespace engine
