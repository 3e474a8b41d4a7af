#include "platform/sdl/Mixer.h"

#include "platform/Threads.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/Log.h"
#include "platform/sdl/MixerLibrary.h"

namespace engine {
namespace {

constexpr int kStereo = 2;
// Short buffers keep a tap's sound close to the tap.
constexpr int kBufferFrames = 1024;
constexpr int kVoiceBlock = 16;

// The device of the mixer last destroyed, while it closes. Closing waits for SDL's thread that feeds the
// device, which sleeps for two buffers and what is left of a third (some 70 ms) before it lets go, even
// with nothing playing: a quit would wait that long for a silent device. The closing goes on a thread of
// its own; a mixer made later waits for it, and the process's end does not. Never destroyed: that thread
// may still run while the process's static objects go.
std::shared_future<void>& DeviceClosing() {
    static auto* closing = new std::shared_future<void>;
    return *closing;
}

// Waits for the last mixer's device to be closed, and ends the subsystem it had started (on this thread,
// as SDL wants).
void FinishClosing() {
    std::shared_future<void>& closing = DeviceClosing();
    if (!closing.valid())
        return;
    closing.wait();
    closing = {};
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

Mixer::Mixer(bool enabled) : enabled_(enabled) {
    if (!enabled_)
        return;
    FinishClosing();
    // SDL's subsystems are started on this thread, as SDL wants; only the library and the device wait
    // on the other.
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
    opening_ = std::async(kThreadsAvailable ? std::launch::async : std::launch::deferred,
                          [this] { return OpenDevice(); });
}

Mixer::~Mixer() {
    if (!Open())
        return;
    mix_->HaltChannel(-1);
    for (auto& [name, clip] : clips_)
        FreeClip(clip);
    if constexpr (!kThreadsAvailable) {
        mix_->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    std::promise<void> closed;
    DeviceClosing() = closed.get_future().share();
    std::thread([mix = mix_, closed = std::move(closed)]() mutable {
        mix->CloseAudio();
        closed.set_value();
    }).detach();
}

std::string Mixer::OpenDevice() {
    std::string error;
    mix_ = MixerLibrary::Get(error);
    if (!mix_)
        return "No sound: cannot open SDL_mixer (" + error + ")";
    if (mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, kStereo, kBufferFrames) != 0)
        return std::string("No sound device, playing silently: ") + SDL_GetError();
    mix_->QuerySpec(&rate_, &format_, &channels_);
    // None of the channels is free for SDL_mixer to pick: each belongs to one voice.
    mix_->AllocateChannels(0);
    return "";
}

bool Mixer::Open() {
    if (!waited_ && opening_.valid()) {
        // The log is the main thread's: what went wrong is said here.
        const std::string failure = opening_.get();
        waited_ = true;
        open_ = failure.empty();
        if (!open_) {
            Log::Warning(failure);
            // The subsystem started with the mixer has nothing to do.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    return open_;
}

void Mixer::FreeClip(Clip& clip) {
    // Frees the chunk only (its samples are ours) and halts the channels still playing it.
    if (clip.chunk)
        mix_->FreeChunk(clip.chunk);
    clip.chunk = nullptr;
}

void Mixer::LoadClip(const std::string& name, const std::vector<std::int16_t>& monoPcm, int sampleRate) {
    if (!Open() || monoPcm.empty() || sampleRate <= 0)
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
    std::memcpy(clip.samples.data(), monoPcm.data(), static_cast<std::size_t>(bytes));
    if (built > 0) {
        cvt.buf = clip.samples.data();
        cvt.len = bytes;
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("Cannot convert the sound " + name + ": " + SDL_GetError());
            return;
        }
        clip.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        clip.samples.resize(static_cast<std::size_t>(bytes));
    }
    clip.chunk = mix_->QuickLoadRaw(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
    if (!clip.chunk) {
        Log::Error("Cannot load the sound " + name + ": " + SDL_GetError());
        return;
    }
    auto it = clips_.find(name);
    if (it != clips_.end())
        FreeClip(it->second);
    clips_[name] = std::move(clip);
}

void Mixer::Play(int voice, const std::string& clip) {
    if (!Open() || voice < 0)
        return;
    auto it = clips_.find(clip);
    if (it == clips_.end() || !it->second.chunk)
        return;
    if (voice >= voices_) {
        voices_ = (voice / kVoiceBlock + 1) * kVoiceBlock;
        mix_->AllocateChannels(voices_);
        mix_->ReserveChannels(voices_);
    }
    // On a fixed channel SDL_mixer halts what it plays first: playing a voice again restarts it.
    mix_->PlayChannelTimed(voice, it->second.chunk, 0, -1);
}

std::size_t Mixer::ClipBytes(const std::string& clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() || !it->second.chunk ? 0 : it->second.chunk->alen;
}

bool Mixer::Playing(int voice) {
    return Open() && voice >= 0 && voice < voices_ && mix_->Playing(voice) != 0;
}

}  // namespace engine
