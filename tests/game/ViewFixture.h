#pragma once
// A battle-scene engine for the view tests: the real pools and templates over the real art, the sorting
// layers, a sound player with the merge slots, and ActionUtil bound to this engine.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "pools/PoolCtrl.h"
#include "presentation/ActionUtil.h"
#include "scenes/BattleTemplates.h"
#include "scenes/SortingLayers.h"
#include "services/AudioCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

class ViewFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1 / 60.f;

    ViewFixture() : storeBinding(Setting::UseStore(store)), engineBinding(ActionUtil::UseEngine(engine)) {
        engine::Log::Clear();
        engine.Sprites().LoadFolder(HEXFUSE_ASSET_DIR "/sprites");
        engine.SetSortingLayers(SortingLayers());
        auto& audio = engine.CreateObject("Audio").AddComponent<AudioCtrl>();
        for (int i = 0; i < AudioCtrl::kBlockMergeCount; ++i) {
            engine::GameObject& slot = engine.CreateObject(AudioCtrl::BlockMergeClip(i));
            audio.blockMerges.push_back(
                &slot.AddComponent<engine::AudioSource>(AudioCtrl::BlockMergeClip(i)));
        }
        engine.CreateObject("Pools").AddComponent<PoolCtrl>(BattlePoolConfig(engine.Sprites()));
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    // Frames of 1/60 s until `seconds` of game time have passed.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    // The clips started so far, oldest first.
    std::vector<std::string> PlayedClips() {
        std::vector<std::string> clips;
        for (const engine::PlayedSound& s : engine.Audio().History())
            clips.push_back(s.clip);
        return clips;
    }

    engine::MemoryPreferencesStore store;
    engine::Engine engine;
    Setting::StoreBinding storeBinding;
    ActionUtil::EngineBinding engineBinding;
};

}  // namespace hexfuse
