#pragma once
// No window and no sound device: time and input come from the caller (the script driver or a test).

#include "platform/Backend.h"
#include "platform/Math.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    // A phone's portrait screen at the canvas's reference size, unless told otherwise.
    explicit HeadlessBackend(Vec2 screenSize = {1080, 1920}) : screenSize_(screenSize) {}
    bool Headless() const override { return true; }
    void LoadAssets(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    void Render(Engine&) override {}
    double ElapsedSeconds() override { return 0; }
    // Nothing can arrive: the whole time passes.
    bool WaitForEvent(double seconds) override;
    double RefreshInterval() const override { return 1.0 / 60.0; }
    bool SaveScreenshot(Engine&, const std::string&, std::string& error) override {
        error = "no window to take a screenshot of in a headless run";
        return false;
    }

private:
    Vec2 screenSize_;
};

}  // namespace engine
