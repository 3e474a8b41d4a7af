#pragma once
// How a player's loop paces its frames, in a window and in a browser page alike: how much game time a
// frame steps, when a loop with nothing moving may rest and for how long, and the first frame on the
// screen. The loops differ only in how they rest: the desktop's sleeps in the backend, the page's lets
// browser frames pass.

#include "app/GameSession.h"

namespace hexfuse {

class FramePacer {
public:
    // A frame steps the real time since the last one, but never more than this: a frame after a stall (a
    // debugger, a slow disk, a tab left in the background) would otherwise teleport every animation.
    static constexpr double kLongestFrameSeconds = 1.0 / 3.0;
    // With nothing moving a loop rests until input, the next due routine or sound, or this long: services
    // polled once a frame (the score log's requests, whose answers nobody waits for, an advert loading)
    // still get a frame now and then. A step costs a page at rest as much as many of its animation
    // frames do, so one a second.
    static constexpr double kIdleWaitSeconds = 1.0;
    static constexpr int kMostUndrawnFrames = 30;

    // Real time is counted from here.
    explicit FramePacer(GameSession& session);

    // The real seconds since the last step.
    double SecondsSinceStep();
    // The game seconds of the frame stepped now, and the start of the next one's count.
    float StepSeconds();

    // Whether the loop may rest after the last frame: the first frame is on the screen and nothing moves.
    bool Resting() const;
    // The longest the rest may last.
    double RestSeconds() const;
    // The rest is over; byInput when input ended it, which the next frame answers in one refresh, not
    // the whole rest: a tap's animation starts from its beginning.
    void EndRest(bool byInput);

    // Whether the frame stepped now is drawn. The boot scene only builds the services: its frames are not
    // drawn, nor the frame that builds the battle (its board is laid out when it starts, in the frame
    // after), so the first frame presented shows the board. A boot that never reaches the board is
    // drawn anyway after kMostUndrawnFrames frames.
    bool DrawsFrame();

    // A frame that shows the game is on the screen; the first one readies what the start did not wait
    // for (GameSession::AfterFirstFrame).
    void FrameShown();
    bool FirstFrameShown() const { return firstFrameShown_; }

private:
    GameSession& session_;
    double sinceStep_ = 0;
    bool wokenByInput_ = false;
    bool firstFrameShown_ = false;
    bool drawing_ = false;
    int undrawnFrames_ = 0;
};

}  // namespace hexfuse
