#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

void AudioSystem::SetOutput(AudioOutput* output) {
    output_ = output;
    if (output_)
        for (const Clip& clip : clips_)
            output_->LoadClip(clip.name, clip.pcm, clip.rate);
}

void AudioSystem::LoadClip(const std::string& name, std::vector<std::int16_t> monoPcm, int sampleRate) {
    if (output_)
        output_->LoadClip(name, monoPcm, sampleRate);
    clips_.push_back({name, std::move(monoPcm), sampleRate});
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
    std::vector<Pending> due;
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.due > now + 1e-7)
            return false;
        due.push_back(p);
        return true;
    });
    for (const auto& p : due)
        Start(p.voice, p.clip, now);
}

void AudioSystem::Start(int voice, const std::string& clip, double now) {
    // Recent sounds are what tests and the driver look at; a long session keeps only those.
    constexpr std::size_t kKeptSounds = 512;
    if (history_.size() >= kKeptSounds)
        history_.erase(history_.begin(), history_.begin() + kKeptSounds / 2);
    history_.push_back({voice, clip, now});
    if (output_)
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
