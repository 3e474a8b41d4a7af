/*
 * Connects the bound rewarded-video provider to the event bus. Init copies the provider from the
 * slot into rewardBasedVideo, and loading, showing and pumping all test that pointer first, so
 * they do nothing without one. The provider must therefore be bound before Init runs; one bound
 * later is not picked up until Init is called again.
 */
#include "services/AdCtrl.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

// A function-local static is built on first use, so UseProvider can bind a provider before any
// AdCtrl exists.
engine::ServiceSlot<engine::RewardedVideoProvider>& ProviderSlot() {
    static engine::ServiceSlot<engine::RewardedVideoProvider> slot;
    return slot;
}

void Trigger(const char* eventName) {
    EventCtrl::Instance()->TriggerEvent(eventName, nullptr, nullptr);
}

}  // namespace

AdCtrl::ProviderBinding AdCtrl::UseProvider(engine::RewardedVideoProvider& provider) {
    return ProviderSlot().Bind(provider);
}

AdCtrl::~AdCtrl() {
    // Both handlers capture this, so a provider that outlives this object would call into a
    // destroyed one if they stayed set.
    if (rewardBasedVideo) {
        rewardBasedVideo->SetOnAdRewarded(nullptr);
        rewardBasedVideo->SetOnAdClosed(nullptr);
    }
}

void AdCtrl::Init() {
    engine::RewardedVideoProvider* provider = ProviderSlot().Get();
    if (!provider) {
        engine::Log::Warning("AdCtrl: no rewarded-video provider is bound; no video will be offered");
        return;
    }
    provider->SetiOSAppPauseOnBackground(true);
    provider->Initialize(Setting::App_Id());
    rewardBasedVideo = provider;
    rewardBasedVideo->SetOnAdRewarded(
        [this](const engine::AdReward& reward) { HandleVideoRewarded(nullptr, reward); });
    rewardBasedVideo->SetOnAdClosed([this] { HandleRewardVideoClosed(nullptr); });
}

void AdCtrl::OnFrame() {
    if (rewardBasedVideo)
        rewardBasedVideo->Pump(engine().Time().unscaledDeltaTime);
}

void AdCtrl::LoadRewarded() {
    if (!rewardBasedVideo)
        return;
    rewardBasedVideo->LoadAd(CreateAdRequest(), Setting::Id_Reward());
    engine::Log::Info("AdCtrl: loading a rewarded video for " + Setting::Id_Reward());
}

bool AdCtrl::IsRewardedVideoAvaiable() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdCtrl::ShowRewardVideo(bool _isAutoLoadRewardAfterClose) {
    // Stored before the readiness test: a call that shows nothing still changes what happens at
    // the next close.
    isAutoLoadRewardAfterClose = _isAutoLoadRewardAfterClose;
    if (IsRewardedVideoAvaiable())
        rewardBasedVideo->Show();
}

void AdCtrl::HandleVideoRewarded(const void* /*sender*/, const engine::AdReward& /*args*/) {
    // The listeners grant their own reward; the service's amount and type do not matter.
    Trigger(EventName::VideoAdsRewarded);
}

void AdCtrl::HandleRewardVideoClosed(const void* /*sender*/) {
    Trigger(EventName::VideoAdsClosed);
    // With the flag false nothing is loaded here, and the next video needs a separate LoadRewarded
    // call.
    if (isAutoLoadRewardAfterClose)
        LoadRewarded();
}

}  // namespace hexfuse
