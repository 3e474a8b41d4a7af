#pragma once
// A rewarded-video advertising service: one process-wide rewarded-video object that loads a video for a
// unit, tells whether one is loaded, shows it, and reports the reward and the close.
//
// Reports reach the game only from Pump, which the game calls once a frame on the main thread. A
// provider over a real network SDK, whose callbacks come on threads of its own, hands them to
// QueueRewarded / QueueClosed (safe from any thread) and lets Pump deliver them.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A default request: no targeting, no options.
struct AdRequest {};

struct AdReward {
    std::string type;
    double amount = 0;
};

class RewardedVideoProvider {
public:
    virtual ~RewardedVideoProvider() = default;

    // Whether the application pauses while a video is in front on iOS; other systems ignore it.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    // A failed load is not reported: IsLoaded stays false until a later load succeeds.
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; nothing without one.
    virtual void Show() = 0;

    // A watched video gives both reports, a video closed early only the close report.
    void SetOnAdRewarded(std::function<void(const AdReward&)> handler) { onRewarded_ = std::move(handler); }
    void SetOnAdClosed(std::function<void()> handler) { onClosed_ = std::move(handler); }

    // Advances the provider by the frame time, then delivers the reports queued so far, in order.
    void Pump(float deltaTime);

protected:
    virtual void Advance(float /*deltaTime*/) {}
    void QueueRewarded(AdReward reward);
    void QueueClosed();
    // Delivers what is queued now (on the calling thread, which must be the main thread).
    void DeliverQueued();

private:
    struct Report {
        bool rewarded;
        AdReward reward;
    };
    std::mutex mutex_;
    std::vector<Report> queued_;
    std::function<void(const AdReward&)> onRewarded_;
    std::function<void()> onClosed_;
};

}  // namespace engine
