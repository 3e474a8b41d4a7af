#pragma once
// The coin shop: opened by the header's shop button, or by an item button when the coins fall short.
// It shows the coins and pays CoinByRewardedAds for a watched rewarded video; with no video ready when
// it opens, its video button stays dimmed and deaf for as long as it is open.

#include "platform/events/EventBus.h"
#include "screens/MenuBaseCtrl.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace hexfuse {

class MenuShopCtrl : public MenuBaseCtrl {
public:
    // Alpha of the video button when no video is ready.
    static constexpr float DimmedVideoBtnAlpha = 0.6f;

    void OnCreate() override;
    // The bus is heard only while the shop is open.
    void OnActivate() override;
    void OnDeactivate() override;

    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }
    void UpdateCoinInfo();

    void OnClickBtnWatchAds();
    void OnEvent_VideoRewarded(const void* sender, const void* data);
    void OnEvent_VideoClosed(const void* sender, const void* data);
    // The reward coin five times, 0.1 s apart.
    void PlayCoinCollectSound();

    // Set by the scene layout.
    engine::GameObject* waitPanel = nullptr;
    engine::CanvasGroup* rewardVideoBtnCg = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Text* rewardCoinTxt = nullptr;

private:
    engine::Subscription rewarded_;
    engine::Subscription closed_;
};

}  // namespace hexfuse
