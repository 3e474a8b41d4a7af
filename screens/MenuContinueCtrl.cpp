/*
 * Runs a timed choice with two endings: BattleCtrl continues when the video reward event arrives,
 * or the game is over when the countdown runs out. Show resets the widgets and plays the drop-in,
 * whose end starts the routine that reveals the dial, the countdown and then the close button.
 * Decide guards both endings, so the first one wins and Show must run before another choice. The
 * reward listener is registered on activation and removed on deactivation.
 */
#include "screens/MenuContinueCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/ActionUtil.h"
#include "presentation/Scaler.h"
#include "services/AdCtrl.h"
#include "services/EventCtrl.h"
#include "services/EventName.h"

namespace hexfuse {
namespace {

void SetPulse(engine::GameObject* button, bool on) {
    if (Scaler* scaler = button ? button->GetComponent<Scaler>() : nullptr)
        scaler->enableAnimate = on;
}

EventCtrl::Listener RewardedListener(MenuContinueCtrl* menu) {
    return EventCtrl::Listener::Of<&MenuContinueCtrl::OnEvent_VideoRewarded>(menu);
}

}  // namespace

void MenuContinueCtrl::OnActivate() {
    EventCtrl* bus = EventCtrl::Instance();
    rewarded_ = bus->AddListener(EventName::VideoAdsRewarded, RewardedListener(this));
}

void MenuContinueCtrl::OnDeactivate() {
    EventCtrl::Instance()->RemoveListener(EventName::VideoAdsRewarded, RewardedListener(this));
    rewarded_.Reset();
}

void MenuContinueCtrl::Show() {
    gameObject().SetActive(true);
    // Opens the choice again; while this is true, Decide turns both endings away.
    decided_ = false;
    freeAdsBtn->SetActive(false);
    withAdsBtn->SetActive(true);
    reviveBtn = withAdsBtn;
    SetPulse(reviveBtn, true);
    waitingImg->SetActive(false);
    noAdsToShow->SetActive(false);
    closeBtn->SetActive(false);
    filledTimerImage->SetFillAmount(1);
    // The dial appears with the countdown, not with the panel.
    filledTimerImage->gameObject().Parent()->SetActive(false);
    GetDropdownAnim(0.5f).AppendCallback([this] { StartRoutine(CoroutineAnimateShow()); });
}

engine::Routine MenuContinueCtrl::CoroutineAnimateShow() {
    co_await engine::WaitSeconds(0.45);
    filledTimerImage->gameObject().Parent()->SetActive(true);
    // A routine of its own, so the countdown already runs during the 0.8 s wait for the close
    // button.
    StartRoutine(CoroutineFillTimerImage());
    co_await engine::WaitSeconds(0.8);
    closeBtn->SetActive(true);
    ActionUtil::SetUIOpacity(closeBtn, 0);
    ActionUtil::FadeUI(this, closeBtn, 0.2f, 1, 0);
}

engine::Routine MenuContinueCtrl::CoroutineFillTimerImage() {
    float t = TimeCount;
    while (true) {
        // The countdown stands still while a video plays.
        if (!waitingImg->ActiveSelf()) {
            t -= engine().Time().deltaTime;
            // The last frame can take t below zero, so it is clamped: 0.04 s left minus a 0.1 s
            // frame draws an empty dial. The text rounds up, so 2.1 s reads 3 and 0 appears only
            // at the end.
            filledTimerImage->SetFillAmount(std::max(t / TimeCount, 0.f));
            if (timerTxt)
                timerTxt->SetText(std::to_string(static_cast<int>(std::ceil(std::max(t, 0.f)))));
        }
        co_await engine::NextFrame();
        // Checked after the wait, so the empty dial is set one frame before the game ends.
        if (t <= 0) {
            EndGame();
            co_return;
        }
    }
}

void MenuContinueCtrl::OnTouchBtn_WatchAds() {
    AdCtrl* ads = AdCtrl::Instance();
    if (ads->IsRewardedVideoAvaiable()) {
        ads->ShowRewardVideo(true);
        // This image is also the pause switch that CoroutineFillTimerImage looks at each frame.
        waitingImg->SetActive(true);
        reviveBtn->SetActive(false);
        filledTimerImage->gameObject().Parent()->SetActive(false);
        return;
    }
    // No video to show: the countdown goes on, since waitingImg stays hidden, and the notice grows
    // from zero scale.
    SetPulse(reviveBtn, true);
    noAdsToShow->SetActive(true);
    noAdsToShow->transform().SetLocalScale({0, 0, 0});
    ActionUtil::ScaleUI(this, noAdsToShow, {1, 1, 1}, 0.2f, 1);
}

void MenuContinueCtrl::OnEvent_VideoRewarded(const void* /*sender*/, const void* /*data*/) {
    ContinueGame();
}

bool MenuContinueCtrl::Decide() {
    if (decided_)
        return false;
    decided_ = true;
    // Stops the countdown too, so it cannot end a game that was just continued.
    StopAllRoutines();
    return true;
}

void MenuContinueCtrl::ContinueGame() {
    if (!Decide())
        return;
    Hide();
    BattleCtrl::Instance()->Continue();
}

void MenuContinueCtrl::EndGame() {
    if (!Decide())
        return;
    Hide();
    BattleCtrl::Instance()->GameOver();
}

}  // namespace hexfuse
