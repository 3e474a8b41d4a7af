#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"

namespace engine {
namespace {

constexpr int kStereo = 2;
// Short buffers keep a tap's sound close to the tap.
constexpr int kBufferFrames = 1024;
constexpr int kVoiceBlock = 16;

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
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, kStereo, kBufferFrames) != 0) {
        Log::Warning(std::string("No sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_QuerySpec(&rate_, &format_, &channels_);
    // None of the channels is free for SDL_mixer to pick: each belongs to one voice.
    Mix_AllocateChannels(0);
    open_ = true;
}

Mixer::~Mixer() {
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        FreeClip(clip);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::FreeClip(Clip& clip) {
    // Frees the chunk only (its samples are ours) and halts the channels still playing it.
    if (clip.chunk)
        Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
}

void Mixer::LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) {
    if (!open_ || monoPcm.empty() || sampleRate <= 0)
        return;
    const int bytes = static_cast<int>(monoPcm.size() * sizeof(std::int16_t));
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, sampleRate, format_, channels_, rate_);
    if (built < 0) {
        Log::Error("Cannot convert the sound " + name + ": " + SDL_GetError());
        return;
    }
    Clip clip;
    clip.samples.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(clip.samples.data(), monoPcm.data(), bytes);
    if (built > 0) {
        cvt.buf = clip.samples.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Cannot convert the sound " + name + ": " + SDL_GetError());
            return;
        }
        clip.samples.resize(cvt.len_cvt);
    } else {
        clip.samples.resize(bytes);
    }
    clip.chunk = Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
    if (!clip.chunk) {
        Log::Error("Cannot load the sound " + name + ": " + Mix_GetError());
        return;
    }
    auto it = clips_.find(name);
    if (it != clips_.end())
        FreeClip(it->second);
    clips_[name] = std::move(clip);
}

void Mixer::Play(int voice, const std::string& clip) {
    if (!open_ || voice < 0)
        return;
    auto it = clips_.find(clip);
    if (it == clips_.end() || !it->second.chunk)
        return;
    if (voice >= voices_) {
        voices_ = (voice / kVoiceBlock + 1) * kVoiceBlock;
        Mix_AllocateChannels(voices_);
        Mix_ReserveChannels(voices_);
    }
    // On a fixed channel SDL_mixer halts what it plays first: playing a voice again restarts it.
    Mix_PlayChannel(voice, it->second.chunk, 0);
}

const Mix_Chunk* Mixer::Chunk(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? nullptr : it->second.chunk;
}

}  // namespace engine
