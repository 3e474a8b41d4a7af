/*
 * Turns the backend's elapsed time into game steps: time gathers in one sum, which each step takes
 * and empties, while latched flags govern drawing and resting.
 */
#include "app/FramePacer.h"

#include <algorithm>
#include <utility>

#include "platform/Backend.h"

namespace hexfuse {

FramePacer::FramePacer(GameSession& session) : session_(session) {
    session_.Backend().ElapsedSeconds();
}

double FramePacer::SecondsSinceStep() {
    sinceStep_ += session_.Backend().ElapsedSeconds();
    return sinceStep_;
}

float FramePacer::StepSeconds() {
    // The flag is spent here, so the short cap holds for one frame: at 60 Hz, a 0.8 s rest steps
    // 1/60 s after input, otherwise 1/3 s.
    const double longest =
        std::exchange(wokenByInput_, false) ? session_.Backend().RefreshInterval() : kLongestFrameSeconds;
    SecondsSinceStep();
    // Time beyond the cap is dropped, not carried over.
    return static_cast<float>(std::min(std::exchange(sinceStep_, 0.0), longest));
}

bool FramePacer::Resting() const {
    return firstFrameShown_ && !session_.Engine().Changed();
}

double FramePacer::RestSeconds() const {
    return std::min(kIdleWaitSeconds, session_.Engine().SecondsUntilDue());
}

void FramePacer::EndRest(bool byInput) {
    wokenByInput_ = byInput;
}

bool FramePacer::DrawsFrame() {
    // Latches once true; without a board, the 30th call is the first to draw.
    drawing_ = drawing_ || session_.ShowsBoard() || ++undrawnFrames_ >= kMostUndrawnFrames;
    return drawing_;
}

void FramePacer::FrameShown() {
    if (!std::exchange(firstFrameShown_, true))
        session_.AfterFirstFrame();
}

}  // namespace hexfuse
