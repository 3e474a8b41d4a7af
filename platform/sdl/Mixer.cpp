#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
// Short buffers keep a tap's sound close to the tap.
constexpr int kBufferFrames = 1024;

}  // namespace

Mixer::Mixer(bool enabled) {
    if (!enabled)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    // Asking ALSA to open a device that is not there makes it print a screenful of its own errors.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::Warning(std::string("No sound device, playing silently (") + SDL_GetCurrentAudioDriver() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kStereo;
    want.samples = kBufferFrames;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // The mix is 16-bit; SDL converts to whatever else the device wants. Its own rate and channel count
    // are taken as they are, and the clips converted to them.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        Log::Warning(std::string("No sound device, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
    if (device_ == 0)
        return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(stream, bytes);
}

void Mixer::Mix(Uint8* stream, int bytes) {
    std::memset(stream, spec_.silence, static_cast<std::size_t>(bytes));
    for (Voice& voice : voices_) {
        if (!voice.clip)
            continue;
        const std::vector<Uint8>& samples = *voice.clip;
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(bytes), samples.size() - voice.position);
        // Adds with clipping, as SDL_mixer's channels do.
        SDL_MixAudioFormat(stream, samples.data() + voice.position, spec_.format, static_cast<Uint32>(count),
                           SDL_MIX_MAXVOLUME);
        voice.position += count;
        if (voice.position >= samples.size())
            voice.clip.reset();
    }
}

void Mixer::LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) {
    if (device_ == 0 || monoPcm.empty() || sampleRate <= 0)
        return;
    const int bytes = static_cast<int>(monoPcm.size() * sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate, spec_.format, spec_.channels, spec_.freq);
    if (built < 0) {
        Log::Error("Cannot convert the sound " + name + ": " + SDL_GetError());
        return;
    }
    auto samples =
        std::make_shared<std::vector<Uint8>>(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(samples->data(), monoPcm.data(), static_cast<std::size_t>(bytes));
    if (built > 0) {
        cvt.buf = samples->data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Cannot convert the sound " + name + ": " + SDL_GetError());
            return;
        }
        samples->resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        samples->resize(static_cast<std::size_t>(bytes));
    }
    clips_[name] = std::move(samples);
}

void Mixer::Play(int voice, const std::string& clip) {
    if (device_ == 0 || voice < 0)
        return;
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return;
    SDL_LockAudioDevice(device_);
    if (voice >= static_cast<int>(voices_.size()))
        voices_.resize(static_cast<std::size_t>(voice) + 1);
    voices_[static_cast<std::size_t>(voice)] = {it->second, 0};
    SDL_UnlockAudioDevice(device_);
}

std::size_t Mixer::ClipBytes(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0 : it->second->size();
}

bool Mixer::Playing(int voice) const {
    if (device_ == 0 || voice < 0)
        return false;
    SDL_LockAudioDevice(device_);
    const bool playing =
        voice < static_cast<int>(voices_.size()) && voices_[static_cast<std::size_t>(voice)].clip;
    SDL_UnlockAudioDevice(device_);
    return playing;
}

}  // namespace engine
