/*
 * Shows, each frame, the state of the simulated video that AdCtrl holds, looking the provider up
 * anew each time rather than keeping a pointer to it.
 */
#include "services/VideoOverlayCtrl.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/ui/Graphic.h"
#include "services/AdCtrl.h"
#include "services/Strings.h"

namespace hexfuse {

engine::SimulatedRewardedVideo* VideoOverlayCtrl::Video() const {
    return dynamic_cast<engine::SimulatedRewardedVideo*>(AdCtrl::Instance()->rewardBasedVideo);
}

void VideoOverlayCtrl::OnFrame() {
    engine::SimulatedRewardedVideo* video = Video();
    const bool showing = video && video->IsShowing();
    if (panel->ActiveSelf() != showing)
        panel->SetActive(showing);
    // Past this point video is not null.
    if (!showing)
        return;
    const float left = video->SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time remains.
    countdownTxt->SetText(
        Strings::Text(TextId::VideoCountdown, std::to_string(static_cast<int>(std::ceil(left)))));
    // The bar fills as time runs out: a quarter of the time left gives 0.75.
    progressImg->SetFillAmount(1 - left / engine::SimulatedRewardedVideo::VideoSeconds);
}

void VideoOverlayCtrl::OnClickClose() {
    if (engine::SimulatedRewardedVideo* video = Video())
        video->Close();
}

}  // namespace hexfuse
