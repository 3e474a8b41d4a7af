/*
 * Keeps every clip, hands it to the output once there is one, and starts sounds at once or when
 * their game time comes. Prepare is the one path by which samples reach the output: it asks for a
 * render, collects it and passes it on, and is tried again from later calls until the clip is
 * marked delivered. Update moves the clock that Play and SecondsToNextSound measure from, so a
 * delay counts from the last update.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/Engine.h"
#include "platform/Threads.h"

namespace engine {

void AudioSystem::SetOutput(AudioOutput* output) {
    output_ = output;
    for (Clip& clip : clips_) {
        // A new output holds none of the clips, so each has to be delivered again.
        clip.delivered = false;
        Prepare(clip, false);
    }
}

void AudioSystem::LoadClip(const std::string& name, std::vector<std::int16_t> monoPcm, int sampleRate) {
    clips_.push_back({name, sampleRate, std::move(monoPcm), std::nullopt, {}, false});
    Prepare(clips_.back(), false);
}

void AudioSystem::LoadPatch(const std::string& name, const SynthPatch& patch, int sampleRate) {
    clips_.push_back({name, sampleRate, {}, patch, {}, false});
    Prepare(clips_.back(), false);
}

void AudioSystem::Prepare(Clip& clip, bool wait) {
    if (!output_ || clip.delivered)
        return;
    if (clip.patch && !clip.rendering.valid()) {
        // Without threads a render holds up the frame it is made in: the start would wait for every
        // sound, which none hears before the player's first gesture. Each is made at its first play.
        if (!kThreadsAvailable && !wait)
            return;
        clip.rendering = renderer_.Render(*clip.patch, clip.rate);
    }
    if (clip.rendering.valid()) {
        // A wait of zero seconds only asks whether the render is done, so a frame is not held up;
        // a later Update asks again.
        if (!wait && clip.rendering.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        clip.pcm = clip.rendering.get();
        clip.rendering = {};
        // From here the samples stand in for the patch, so an output set later gets them without a
        // second render.
        clip.patch.reset();
    }
    output_->LoadClip(clip.name, clip.pcm, clip.rate);
    clip.delivered = true;
}

bool AudioSystem::HasClip(const std::string& name) const {
    return std::any_of(clips_.begin(), clips_.end(), [&](const Clip& c) { return c.name == name; });
}

void AudioSystem::Play(int voice, const std::string& clip, double delay) {
    // One voice: a new play replaces one still waiting on it.
    std::erase_if(pending_, [voice](const Pending& p) { return p.voice == voice; });
    if (delay > 0)
        pending_.push_back({voice, clip, now_ + delay});
    else
        Start(voice, clip, now_);
}

void AudioSystem::Update(double now) {
    now_ = now;
    for (Clip& clip : clips_)
        if (clip.rendering.valid())
            Prepare(clip, false);
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        // The margin lets a sound start on its frame when rounding leaves the clock a hair short:
        // due at 1.0, it starts at 0.99999995.
        if (p.due > now + 1e-7)
            return false;
        due.push_back(p);
        return true;
    });
    for (const auto& p : due)
        Start(p.voice, p.clip, now);
}

double AudioSystem::SecondsToNextSound() const {
    double soonest = std::numeric_limits<double>::max();
    for (const Pending& p : pending_)
        soonest = std::min(soonest, std::max(0.0, p.due - now_));
    return soonest;
}

void AudioSystem::Start(int voice, const std::string& clip, double now) {
    // Recent sounds are what tests and the driver look at; a long session keeps only those.
    constexpr std::size_t kKeptSounds = 512;
    // At 512 entries the oldest 256 go together, so the cost of moving the rest down comes once in
    // 256 starts.
    if (history_.size() >= kKeptSounds)
        history_.erase(history_.begin(), history_.begin() + kKeptSounds / 2);
    // Recorded before the output is looked at, so a run without one keeps the same history.
    history_.push_back({voice, clip, now});
    if (!output_)
        return;
    for (Clip& known : clips_)
        if (known.name == clip)
            Prepare(known, true);
    output_->Play(voice, clip);
}

void AudioSource::OnCreate() {
    voice_ = engine().Audio().NewVoice();
}

void AudioSource::Play() {
    engine().Audio().Play(voice_, clip_, 0);
}

void AudioSource::PlayDelayed(double seconds) {
    engine().Audio().Play(voice_, clip_, seconds);
}

}  // namespace engine
