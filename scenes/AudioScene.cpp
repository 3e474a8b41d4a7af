/*
 * Builds the sound player on a root object: adds an AudioCtrl, then one child audio source per
 * single slot and per merge sound, storing the pointers in the controller. MakeSlot loads a clip's
 * patch before making its source, so a slot whose clip is not in the engine's audio must be in the
 * sound table.
 */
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

// A child source of root playing the clip, whose patch goes to the engine's audio unless it is there
// already (the audio renders it when something will play it).
engine::AudioSource* MakeSlot(engine::GameObject& root, const std::string& clip) {
    engine::AudioSystem& audio = root.GetEngine().Audio();
    if (!audio.HasClip(clip)) {
        const std::vector<NamedSound> sounds = AllSounds(GameSounds());
        // The iterator points into the local list, so that list has to live until LoadPatch has
        // read the patch.
        auto it = std::find_if(sounds.begin(), sounds.end(),
                               [&clip](const NamedSound& s) { return s.clip == clip; });
        ENGINE_ASSERT(it != sounds.end(), "the sound slot " + clip + " has no clip in the sound table");
        audio.LoadPatch(clip, *it->patch, kSoundSampleRate);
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
    // Appended in index order, so blockMerges[i] plays BlockMergeClip(i). The loop runs over the
    // whole table, which may hold more than kBlockMergeCount.
    for (std::size_t i = 0; i < GameSounds().blockMerges.size(); ++i)
        ctrl.blockMerges.push_back(MakeSlot(root, AudioCtrl::BlockMergeClip(static_cast<int>(i))));
}

}  // namespace hexfuse
