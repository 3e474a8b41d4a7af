#include "scenes/AudioScene.h"

#include <string_view>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "scenes/SoundTable.h"
#include "services/AudioCtrl.h"

namespace hexfuse {
namespace {

constexpr std::string_view kMergePrefix = "blockMerges";

struct SingleSlot {
    std::string_view clip;
    engine::AudioSource* AudioCtrl::*field;
};

constexpr SingleSlot kSingleSlots[] = {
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

void AssignSlot(AudioCtrl& ctrl, const std::string& clip, engine::AudioSource& source) {
    for (const SingleSlot& slot : kSingleSlots) {
        if (clip == slot.clip) {
            ctrl.*slot.field = &source;
            return;
        }
    }
    // The table lists the merge entries in order, 2 first.
    ENGINE_ASSERT(clip.starts_with(kMergePrefix), "a sound of the table has no AudioCtrl slot of its name");
    ctrl.blockMerges.push_back(&source);
}

struct RenderedClip {
    std::string name;
    std::vector<std::int16_t> pcm;
};

// Rendering every patch takes tens of milliseconds; every engine of a run (and of a test binary) gets
// the same samples, so they are rendered once per process.
const std::vector<RenderedClip>& RenderedClips() {
    static const std::vector<RenderedClip> clips = [] {
        std::vector<RenderedClip> rendered;
        for (const NamedSound& sound : AllSounds(GameSounds()))
            rendered.push_back({sound.clip, engine::RenderPatch(*sound.patch, kSoundSampleRate)});
        return rendered;
    }();
    return clips;
}

}  // namespace

void AudioCtrlTemplate(engine::GameObject& root) {
    engine::Engine& engine = root.GetEngine();
    engine::AudioSystem& audio = engine.Audio();
    if (root.Name().empty())
        root.SetName("AudioCtrl");
    auto& ctrl = root.AddComponent<AudioCtrl>();
    for (const RenderedClip& clip : RenderedClips()) {
        if (!audio.HasClip(clip.name))
            audio.LoadClip(clip.name, clip.pcm, kSoundSampleRate);
        engine::GameObject& child = engine.CreateObject(clip.name, &root);
        AssignSlot(ctrl, clip.name, child.AddComponent<engine::AudioSource>(clip.name));
    }
    ENGINE_ASSERT(ctrl.blockMerges.size() >= static_cast<std::size_t>(AudioCtrl::kBlockMergeCount),
                  "every number a merge makes, 2 to 8, needs its merge sound");
}

}  // namespace hexfuse
