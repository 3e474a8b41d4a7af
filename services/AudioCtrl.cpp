/*
 * Plays effects behind one switch that is held twice: enableEffect_ decides whether PlayEffect
 * plays, while IsEnableEffect reports the stored value. OnCreate copies the store into the field
 * and SetEnableEffect writes both, so writing the key elsewhere would leave the field stale.
 * PlaySlot goes through PlayEffect; ForcePlayEffect skips the switch but still refuses an empty
 * slot.
 */
#include "services/AudioCtrl.h"

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace hexfuse {
namespace {

bool IsFilled(const engine::AudioSource* source) {
    // A slot the scene left empty: the effect is missing, the game goes on.
    if (!source)
        engine::Log::Warning("AudioCtrl: an effect was asked for on an empty sound slot");
    return source != nullptr;
}

}  // namespace

// The table holds pointers to members, not sources, so it needs no AudioCtrl and stays valid
// whatever the scene puts in the slots.
const std::vector<AudioCtrl::NamedSlot>& AudioCtrl::SingleSlots() {
    static const std::vector<NamedSlot> slots = {
        {"button", &AudioCtrl::button},
        {"rewardCoin", &AudioCtrl::rewardCoin},
        {"blockAppear", &AudioCtrl::blockAppear},
        {"blockRotate", &AudioCtrl::blockRotate},
        {"blockDragAndBack", &AudioCtrl::blockDragAndBack},
        {"blockPlace", &AudioCtrl::blockPlace},
        {"explode", &AudioCtrl::explode},
        {"cellRemove", &AudioCtrl::cellRemove},
        {"gameover", &AudioCtrl::gameover},
        {"countScore", &AudioCtrl::countScore},
        {"bestScore", &AudioCtrl::bestScore},
    };
    return slots;
}

std::string AudioCtrl::BlockMergeClip(int entry) {
    return "blockMerges" + std::to_string(entry);
}

void AudioCtrl::OnCreate() {
    enableEffect_ = Setting::GetBool(Key_EnableEffect, true);
}

void AudioCtrl::PlayEffect(engine::AudioSource* source, float delayTime) {
    // The switch is tested first, so an empty slot gives no warning while effects are off.
    if (!enableEffect_ || !IsFilled(source))
        return;
    if (delayTime > 0)
        source->PlayDelayed(delayTime);
    else
        source->Play();
}

void AudioCtrl::PlaySlot(engine::AudioSource* AudioCtrl::*slot) {
    AudioCtrl* audio = Instance();
    audio->PlayEffect(audio->*slot, -1);
}

void AudioCtrl::ForcePlayEffect(engine::AudioSource* source) {
    if (IsFilled(source))
        source->Play();
}

void AudioCtrl::SetEnableEffect(bool value) {
    enableEffect_ = value;
    Setting::SetBool(Key_EnableEffect, value);
}

bool AudioCtrl::IsEnableEffect() const {
    return Setting::GetBool(Key_EnableEffect, true);
}

engine::AudioSource* AudioCtrl::BlockMergeEffect(int mergedNumber) const {
    // A merge into 2 is entry 0, into 8 entry 6. A 1 gives -1, refused before the cast could turn
    // it into a huge index. The upper bound is the vector's real size, so a shorter list yields
    // nullptr.
    const int entry = mergedNumber - 2;
    if (entry < 0 || entry >= static_cast<int>(blockMerges.size()))
        return nullptr;
    return blockMerges[static_cast<std::size_t>(entry)];
}

}  // namespace hexfuse
