#pragma once
// A service of the run that lives outside the scene tree (the preferences file) and needs to hear of two
// moments: the end of every frame, once all game code of the frame has run, and the application's pauses,
// once every component has handled them. Attaching returns a token that detaches the service when it is
// destroyed, so the engine never calls a service that is gone.

#include <utility>

namespace engine {

class Engine;

class RunService {
public:
    virtual ~RunService() = default;
    virtual void OnFrameEnd() {}
    virtual void OnAppPause(bool /*paused*/) {}
};

class [[nodiscard]] RunServiceAttachment {
public:
    RunServiceAttachment(Engine& engine, RunService& service);
    RunServiceAttachment(RunServiceAttachment&& other) noexcept
        : engine_(std::exchange(other.engine_, nullptr)), service_(other.service_) {}
    RunServiceAttachment& operator=(RunServiceAttachment&&) = delete;
    RunServiceAttachment(const RunServiceAttachment&) = delete;
    ~RunServiceAttachment();

private:
    Engine* engine_;
    RunService* service_;
};

}  // namespace engine
