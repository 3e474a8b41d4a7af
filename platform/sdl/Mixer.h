#pragma once
// The engine's audio output, mixed here on SDL's audio thread: one voice plays one clip at a time, each
// clip converted once to the device's format. Without a sound device it stays silent and says so in
// one warning line. (SDL_mixer would do the same for these raw clips, and load some twenty decoder and
// synthesiser libraries into every start for it.)

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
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

    bool Open() const { return device_ != 0; }
    void LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) override;
    // Playing a voice again restarts it with the new clip.
    void Play(int voice, const std::string& clip) override;
    // Bytes of the clip as the device plays it; 0 when unknown or silent.
    std::size_t ClipBytes(const std::string& clip) const;
    bool Playing(int voice) const;
    int DeviceRate() const { return spec_.freq; }
    int DeviceChannels() const { return spec_.channels; }

private:
    using Samples = std::shared_ptr<const std::vector<Uint8>>;
    struct Voice {
        Samples clip;  // shared, so a clip replaced while it plays lives until its voice lets go
        std::size_t position = 0;
    };
    static void Callback(void* mixer, Uint8* stream, int bytes);
    void Mix(Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::map<std::string, Samples> clips_;
    // Read by the audio thread: changed only with the device locked.
    std::vector<Voice> voices_;
};

}  // namespace engine
