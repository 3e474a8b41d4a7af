// The pacing of a player's frames, the same in a window and in a browser page: a frame steps the real
// time since the last, but never a stall's worth, nor more than a refresh after input ended a rest; a
// loop rests only once its first frame is on the screen and nothing moves; the boot's frames before the
// board are not drawn.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/services/MemoryPreferencesStore.h"

namespace {

using hexfuse::FramePacer;
using hexfuse::GameSession;

// Headless, with the real time between two readings of the clock told by the test.
class SteppedClock : public engine::HeadlessBackend {
public:
    double ElapsedSeconds() override {
        if (readings.empty())
            return 0;
        const double seconds = readings.front();
        readings.pop_front();
        return seconds;
    }
    std::deque<double> readings;
};

class FramePacerTest : public ::testing::Test {
protected:
    engine::MemoryPreferencesStore preferences;
    SteppedClock clock;
    GameSession session{preferences, clock, 1, HEXFUSE_ASSET_DIR};
};

TEST_F(FramePacerTest, AFrameStepsTheRealTimeWithinItsBounds) {
    const double refresh = clock.RefreshInterval();
    struct Case {
        const char* what;
        std::vector<double> readings;  // of the clock since the last step, the last one as it steps
        bool inputEndedRest;
        double stepped;
    };
    const Case cases[] = {
        {"a frame", {0.02}, false, 0.02},
        {"a stall", {2.0}, false, FramePacer::kLongestFrameSeconds},
        {"browser frames passed at rest", {0.02, 0.02, 0.02}, false, 0.06},
        {"input ending a long rest", {0.5}, true, refresh},
        {"input soon after a step", {refresh / 2}, true, refresh / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(session);
        clock.readings.assign(c.readings.begin(), c.readings.end());
        for (std::size_t i = 1; i < c.readings.size(); ++i)
            pacer.SecondsSinceStep();
        if (c.inputEndedRest)
            pacer.EndRest(true);
        EXPECT_NEAR(pacer.StepSeconds(), c.stepped, 1e-6);
        // The bound of a rest's end holds for that one frame.
        clock.readings = {2.0};
        EXPECT_NEAR(pacer.StepSeconds(), FramePacer::kLongestFrameSeconds, 1e-6);
    }
}

TEST_F(FramePacerTest, RestsOnlyOnceTheFirstFrameIsShownAndNothingMoves) {
    engine::Engine& engine = session.Engine();
    FramePacer pacer(session);
    engine.Frame(GameSession::kFrameSeconds);
    engine.Frame(GameSession::kFrameSeconds);
    ASSERT_FALSE(engine.Changed());
    EXPECT_FALSE(pacer.Resting()) << "before the first frame is on the screen";
    pacer.FrameShown();
    EXPECT_TRUE(pacer.FirstFrameShown());
    EXPECT_TRUE(pacer.Resting());
    EXPECT_DOUBLE_EQ(pacer.RestSeconds(), FramePacer::kIdleWaitSeconds) << "nothing is due";
    engine.GetInput().QueuePointerDown({10, 10});
    engine.Frame(GameSession::kFrameSeconds);
    EXPECT_FALSE(pacer.Resting()) << "input changes the frame";
}

TEST_F(FramePacerTest, TheFirstFrameDrawnShowsTheBoard) {
    engine::Engine& engine = session.Engine();
    session.Start();
    FramePacer pacer(session);
    int undrawn = 0;
    for (; undrawn < FramePacer::kMostUndrawnFrames && !session.ShowsBoard(); ++undrawn) {
        engine.Frame(GameSession::kFrameSeconds);
        if (session.ShowsBoard())
            break;
        EXPECT_FALSE(pacer.DrawsFrame()) << "boot frame " << undrawn;
    }
    ASSERT_TRUE(session.ShowsBoard()) << "the battle within " << FramePacer::kMostUndrawnFrames << " frames";
    EXPECT_GT(undrawn, 0) << "the boot scene takes a frame";
    EXPECT_TRUE(pacer.DrawsFrame());
    // Once drawing, every frame is drawn: the frame that builds the battle again too.
    engine.LoadScene("Battle");
    engine.Frame(GameSession::kFrameSeconds);
    ASSERT_FALSE(session.ShowsBoard());
    EXPECT_TRUE(pacer.DrawsFrame());
}

TEST_F(FramePacerTest, ABootThatNeverReachesTheBoardIsDrawnAnyway) {
    // Never started: no scene comes.
    FramePacer pacer(session);
    for (int i = 1; i < FramePacer::kMostUndrawnFrames; ++i)
        ASSERT_FALSE(pacer.DrawsFrame()) << "frame " << i;
    EXPECT_TRUE(pacer.DrawsFrame());
}

}  // namespace
