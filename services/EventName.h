#pragma once
// The names of the events on the bus.

namespace hexfuse {

struct EventName {
    // The advertising service reports that the player earned a rewarded video's reward.
    static constexpr const char* VideoAdsRewarded = "VideoAdsRewarded";
    // A rewarded video was closed, with or without reward.
    static constexpr const char* VideoAdsClosed = "VideoAdsClosed";
};

}  // namespace hexfuse
