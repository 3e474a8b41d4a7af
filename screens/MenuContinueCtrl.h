#pragma once
// The one revive a game offers when no block fits any more. Its panel drops in half a second late; a
// ten-second dial then counts down while the player may watch a rewarded video to continue. The close
// button, the end of the countdown or the video's reward decide, once: the game goes on
// (BattleCtrl::Continue) or ends (BattleCtrl::GameOver).

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/events/EventBus.h"
#include "screens/MenuBaseCtrl.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace hexfuse {

class MenuContinueCtrl : public MenuBaseCtrl {
public:
    // Seconds of the countdown.
    static constexpr float TimeCount = 10;

    void OnActivate() override;
    void OnDeactivate() override;

    void Show() override;
    // The pull-up, then the dialog goes off.
    void Hide() override { PullUpAndDeactivate(); }

    void OnTouchBtn_WatchAds();
    void OnTouchBtn_Close() { EndGame(); }
    void OnTouchBtn_YesContinue() { ContinueGame(); }
    void OnEvent_VideoRewarded(const void* sender, const void* data);
    void ContinueGame();
    void EndGame();

    // Set by the scene layout.
    engine::GameObject* withAdsBtn = nullptr;
    engine::GameObject* freeAdsBtn = nullptr;
    engine::GameObject* waitingImg = nullptr;
    // Fill 1 is the whole time; its parent is the timer group.
    engine::Image* filledTimerImage = nullptr;
    engine::GameObject* noAdsToShow = nullptr;
    engine::GameObject* closeBtn = nullptr;
    // The seconds left, written in the middle of the dial.
    engine::Text* timerTxt = nullptr;

    // The revive button in use, set by Show.
    engine::GameObject* reviveBtn = nullptr;

private:
    engine::Routine CoroutineAnimateShow();
    engine::Routine CoroutineFillTimerImage();
    // Stops the countdown and the bus: one outcome per showing, even while the panel is pulled up.
    bool Decide();

    bool decided_ = false;
    engine::Subscription rewarded_;
};

}  // namespace hexfuse
