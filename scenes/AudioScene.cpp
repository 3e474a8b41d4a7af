#include "scenes/AudioScene.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "scenes/SoundTable.h"
#include "services/AudioCtrl.h"

namespace hexfuse {
namespace {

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

// A child source of root playing the clip, loaded into the engine's audio unless it is there already.
engine::AudioSource* MakeSlot(engine::GameObject& root, const std::string& clip) {
    engine::AudioSystem& audio = root.GetEngine().Audio();
    if (!audio.HasClip(clip)) {
        const auto& clips = RenderedClips();
        auto it = std::find_if(clips.begin(), clips.end(),
                               [&clip](const RenderedClip& c) { return c.name == clip; });
        ENGINE_ASSERT(it != clips.end(), "the sound slot " + clip + " has no clip in the sound table");
        audio.LoadClip(clip, it->pcm, kSoundSampleRate);
    }
    engine::GameObject& child = root.GetEngine().CreateObject(clip, &root);
    return &child.AddComponent<engine::AudioSource>(clip);
}

}  // namespace

void AudioCtrlTemplate(engine::GameObject& root) {
    if (root.Name().empty())
        root.SetName("AudioCtrl");
    auto& ctrl = root.AddComponent<AudioCtrl>();
    for (const AudioCtrl::NamedSlot& slot : AudioCtrl::SingleSlots())
        ctrl.*slot.field = MakeSlot(root, slot.clip);
    ENGINE_ASSERT(GameSounds().blockMerges.size() >= static_cast<std::size_t>(AudioCtrl::kBlockMergeCount),
                  "every number a merge makes, 2 to 8, needs its merge sound");
    for (std::size_t i = 0; i < GameSounds().blockMerges.size(); ++i)
        ctrl.blockMerges.push_back(MakeSlot(root, AudioCtrl::BlockMergeClip(static_cast<int>(i))));
}

}  // namespace hexfuse
