#pragma once
// The one way the game reaches rewarded videos: it loads them, tells whether one is ready, shows one on
// request and turns the service's reward and close reports into "VideoAdsRewarded" and
// "VideoAdsClosed" on the event bus. The dialogs never talk to the service. One AdCtrl lives for the
// whole run, since the service's single rewarded-video object must not get its handlers twice.
//
// The service is the provider the app binds with UseProvider at start (a simulated one where there is
// no ad network); AdCtrl pumps it once a frame, so every report arrives on the main thread.

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/ads/RewardedVideoProvider.h"
#include "platform/services/ServiceSlot.h"

namespace hexfuse {

class AdCtrl : public engine::Component, public engine::SingleInstance<AdCtrl, "AdCtrl"> {
public:
    using ProviderBinding = engine::ServiceSlot<engine::RewardedVideoProvider>::Binding;
    // Keep the returned binding for as long as the provider lives.
    static ProviderBinding UseProvider(engine::RewardedVideoProvider& provider);

    ~AdCtrl() override;

    void OnStart() override { Init(); }
    void OnFrame() override;

    // Takes the service's rewarded-video object and subscribes to its reports; loads nothing.
    void Init();
    engine::AdRequest CreateAdRequest() const { return {}; }
    void LoadRewarded();
    bool IsRewardedVideoAvaiable() const;
    // Whether a video is to be loaded once this one closes is set by every call.
    void ShowRewardVideo(bool _isAutoLoadRewardAfterClose);
    void HandleVideoRewarded(const void* sender, const engine::AdReward& args);
    void HandleRewardVideoClosed(const void* sender);

    engine::RewardedVideoProvider* rewardBasedVideo = nullptr;
    bool isAutoLoadRewardAfterClose = false;

private:
};

}  // namespace hexfuse
