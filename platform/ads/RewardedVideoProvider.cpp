/*
 * Collects reward and close reports under a mutex from the thread that queues them, and replays
 * them to the game's handlers on the thread that pumps.
 */
#include "platform/ads/RewardedVideoProvider.h"

namespace engine {

void RewardedVideoProvider::Pump(float deltaTime) {
    Advance(deltaTime);
    DeliverQueued();
}

void RewardedVideoProvider::QueueRewarded(AdReward reward) {
    const std::lock_guard lock(mutex_);
    queued_.push_back({true, std::move(reward)});
}

void RewardedVideoProvider::QueueClosed() {
    const std::lock_guard lock(mutex_);
    queued_.push_back({false, {}});
}

void RewardedVideoProvider::DeliverQueued() {
    std::vector<Report> reports;
    {
        // The swap empties the queue in one step, so a report queued by a handler waits for the
        // next delivery instead of growing the list being walked.
        const std::lock_guard lock(mutex_);
        reports.swap(queued_);
    }
    // Handlers run unlocked: they may show or load the next video.
    for (const Report& report : reports) {
        if (report.rewarded && onRewarded_)
            onRewarded_(report.reward);
        else if (!report.rewarded && onClosed_)
            onClosed_();
    }
}

}  // namespace engine
