#pragma once
// Saves the preferences of a run at the engine's rhythm: what changed during a frame is committed once at
// its end, and a pause (the last moment a phone's application is sure to run) waits until it is on disk.

#include "platform/RunService.h"
#include "platform/services/PreferencesStore.h"

namespace engine {

class PreferencesCommitter : public RunService {
public:
    explicit PreferencesCommitter(PreferencesStore& store) : store_(store) {}
    void OnFrameEnd() override { store_.Commit(); }
    void OnAppPause(bool paused) override {
        if (paused)
            store_.Flush();
    }

private:
    PreferencesStore& store_;
};

}  // namespace engine
