/*
 * Trades a watched video for coins. Show decides from the readiness of a video whether the button
 * takes taps, and a click raises the wait panel and starts the video. The rest happens in the two
 * bus handlers: the reward pays, refreshes the coin counters and hides the shop, while the close
 * event takes the wait panel down.
 */
#include "screens/MenuShopCtrl.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Graphic.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/AudioCtrl.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

EventCtrl::Listener RewardedListener(MenuShopCtrl* shop) {
    return EventCtrl::Listener::Of<&MenuShopCtrl::OnEvent_VideoRewarded>(shop);
}
EventCtrl::Listener ClosedListener(MenuShopCtrl* shop) {
    return EventCtrl::Listener::Of<&MenuShopCtrl::OnEvent_VideoClosed>(shop);
}

}  // namespace

void MenuShopCtrl::OnCreate() {
    UpdateBaseUI();
    rewardCoinTxt->SetText(std::to_string(Setting::CoinByRewardedAds));
}

void MenuShopCtrl::OnActivate() {
    EventCtrl* bus = EventCtrl::Instance();
    rewarded_ = bus->AddListener(EventName::VideoAdsRewarded, RewardedListener(this));
    closed_ = bus->AddListener(EventName::VideoAdsClosed, ClosedListener(this));
}

void MenuShopCtrl::OnDeactivate() {
    EventCtrl* bus = EventCtrl::Instance();
    bus->RemoveListener(EventName::VideoAdsRewarded, RewardedListener(this));
    bus->RemoveListener(EventName::VideoAdsClosed, ClosedListener(this));

    rewarded_.Reset();
    closed_.Reset();
}

void MenuShopCtrl::Show() {
    gameObject().SetActive(true);
    const bool ready = AdCtrl::Instance()->IsRewardedVideoAvaiable();
    rewardVideoBtnCg->SetAlpha(ready ? 1 : DimmedVideoBtnAlpha);
    rewardVideoBtnCg->SetBlocksRaycasts(ready);
    UpdateCoinInfo();
    GetDropdownAnim(0);
}

void MenuShopCtrl::UpdateCoinInfo() {
    coinTxt->SetText(std::to_string(Setting::GetCoin()));
}

void MenuShopCtrl::OnClickBtnWatchAds() {
    AdCtrl* ads = AdCtrl::Instance();
    // Asked again because the answer Show got may be out of date by the time of the tap.
    if (!ads->IsRewardedVideoAvaiable())
        return;
    // Raised first: if the close event came during the call below, a panel raised after it would
    // stay up.
    waitPanel->SetActive(true);
    ads->ShowRewardVideo(true);
}

void MenuShopCtrl::OnEvent_VideoRewarded(const void* /*sender*/, const void* /*data*/) {
    // Saturating: a sum past the 32-bit range would wrap to a debt.
    Setting::IncreaseCoin(Setting::CoinByRewardedAds);
    PlayCoinCollectSound();
    MenuCtrl::Instance()->menuBattle->UpdateCoinInfo();
    // This reads the stored amount, so the payment has to come before it.
    UpdateCoinInfo();
    Hide();
}

void MenuShopCtrl::OnEvent_VideoClosed(const void* /*sender*/, const void* /*data*/) {
    waitPanel->SetActive(false);
}

void MenuShopCtrl::PlayCoinCollectSound() {
    // The callbacks run at 0, 0.1, 0.2, 0.3 and 0.4 s and capture nothing of the shop, so the
    // sounds do not depend on it while it is pulled up.
    engine::SequenceRef coins = engine().Tweens().Sequence();
    for (int i = 0; i < 5; ++i)
        coins.InsertCallback(0.1f * static_cast<float>(i), [] {
            AudioCtrl* audio = AudioCtrl::Instance();
            audio->PlayEffect(audio->rewardCoin, -1);
        });
}

}  // namespace hexfuse
