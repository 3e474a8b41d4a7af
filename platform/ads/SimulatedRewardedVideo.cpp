/*
 * Stands in for an ad network with two timers driven by frame time, one for loading and one for
 * playing; a video that runs out and one ended by hand both go through End, which queues the
 * reports.
 */
#include "platform/ads/SimulatedRewardedVideo.h"

namespace engine {

void SimulatedRewardedVideo::LoadAd(const AdRequest& /*request*/, const std::string& unitId) {
    unitId_ = unitId;
    // A load already under way or a video waiting is enough.
    if (mode_ == Mode::None || loading_ || loaded_)
        return;
    loading_ = true;
    loadElapsed_ = 0;
}

void SimulatedRewardedVideo::Show() {
    if (!loaded_ || showing_)
        return;
    // The video is used up as it starts, so the next one can load while it plays.
    loaded_ = false;
    showing_ = true;
    played_ = 0;
}

void SimulatedRewardedVideo::Advance(float deltaTime) {
    if (loading_) {
        loadElapsed_ += deltaTime;
        if (loadElapsed_ >= LoadSeconds) {
            loading_ = false;
            // The mode is read as the load ends, so a switch to None during the wait makes it
            // fail.
            loaded_ = mode_ == Mode::Ready;
        }
    }
    if (showing_) {
        played_ += deltaTime;
        if (played_ >= VideoSeconds)
            End(true);
    }
}

void SimulatedRewardedVideo::End(bool rewarded) {
    showing_ = false;
    played_ = 0;
    if (rewarded)
        QueueRewarded({"coins", 1});
    QueueClosed();
}

bool SimulatedRewardedVideo::Finish() {
    if (!showing_)
        return false;
    End(true);
    DeliverQueued();
    return true;
}

bool SimulatedRewardedVideo::Close() {
    if (!showing_)
        return false;
    End(false);
    DeliverQueued();
    return true;
}

}  // namespace engine
