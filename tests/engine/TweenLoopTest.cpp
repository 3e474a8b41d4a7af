// Loops: restart replays from the captured start values, yoyo plays odd cycles backwards in time.

#include <gtest/gtest.h>

#include "platform/tween/TweenManager.h"
#include "tests/engine/TweenTestTarget.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

struct LoopRow {
    int loops;
    LoopType type;
    float time;
    float value;
    bool active;
};

// Runs the row's time in one update and in frames of 1/64 s: both must agree.
template <class Build>
void ExpectLoopRow(const LoopRow& row, Build build) {
    for (bool oneFrame : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << "loops " << row.loops << (row.type == LoopType::Yoyo ? " yoyo" : " restart")
                     << " t=" << row.time << (oneFrame ? " one frame" : " many frames"));
        TweenManager tweens;
        TweenTarget target;
        TweenRef tween = build(tweens, target).SetLoops(row.loops, row.type);
        if (oneFrame) {
            tweens.Update(row.time);
        } else {
            for (float t = 0; t < row.time; t += 1.f / 64)
                tweens.Update(1.f / 64);
        }
        EXPECT_NEAR(target.value, row.value, kTolerance);
        EXPECT_EQ(tween.IsActive(), row.active);
    }
}

TEST(TweenLoop, TweenLoopsRestartOrYoyo) {
    const float forward = Eased(0, 10, 0.25f);   // a quarter into a forward cycle
    const float backward = Eased(0, 10, 0.75f);  // a quarter into a backward one
    const LoopRow rows[] = {
        {3, LoopType::Restart, 0.25f, forward, true},  {3, LoopType::Restart, 1.25f, forward, true},
        {3, LoopType::Restart, 2.25f, forward, true},  {3, LoopType::Restart, 3.0f, 10, false},
        {2, LoopType::Yoyo, 0.25f, forward, true},     {2, LoopType::Yoyo, 1.25f, backward, true},
        {2, LoopType::Yoyo, 2.0f, 0, false},           {3, LoopType::Yoyo, 3.0f, 10, false},
        {-1, LoopType::Yoyo, 20.25f, forward, true},   {-1, LoopType::Yoyo, 21.25f, backward, true},
        {-1, LoopType::Restart, 7.25f, forward, true},
    };
    for (const LoopRow& row : rows) {
        ExpectLoopRow(row, [](TweenManager& tweens, TweenTarget& target) {
            return tweens.Play(TweenValueOf(target, 10, 1));
        });
    }
}

TEST(TweenLoop, SequenceLoopsReplayFromCapturedStartValues) {
    // value: 0 -> 10 over [0, 1], then 10 -> 20 over [1, 2]; a callback at 0 counts the passes through 0.
    const LoopRow rows[] = {
        {2, LoopType::Restart, 0.5f, Eased(0, 10, 0.5f), true},
        {2, LoopType::Restart, 1.5f, Eased(10, 20, 0.5f), true},
        // The second cycle replays from the values captured in the first.
        {2, LoopType::Restart, 2.5f, Eased(0, 10, 0.5f), true},
        {2, LoopType::Restart, 4.0f, 20, false},
        {2, LoopType::Yoyo, 2.5f, Eased(10, 20, 0.5f), true},
        {2, LoopType::Yoyo, 3.75f, Eased(0, 10, 0.25f), true},
        {2, LoopType::Yoyo, 4.0f, 0, false},
        {-1, LoopType::Restart, 6.5f, Eased(0, 10, 0.5f), true},
    };
    for (const LoopRow& row : rows) {
        ExpectLoopRow(row, [](TweenManager& tweens, TweenTarget& target) {
            return TweenRef(
                tweens.Sequence().Append(TweenValueOf(target, 10, 1)).Append(TweenValueOf(target, 20, 1)));
        });
    }
}

TEST(TweenLoop, CallbacksRunOnEveryPassOfALoop) {
    struct Row {
        LoopType type;
        float time;
        int atStart, atMiddle, atEnd;
    };
    // Callbacks at 0, 0.5 and 1 of a 1 s sequence looped three times. A yoyo turn does not run the
    // callback it turns on twice; a restart runs the one at 0 again.
    const Row rows[] = {
        {LoopType::Restart, 0.75f, 1, 1, 0}, {LoopType::Restart, 1.25f, 2, 1, 1},
        {LoopType::Restart, 3.0f, 3, 3, 3},  {LoopType::Yoyo, 1.75f, 1, 2, 1},
        {LoopType::Yoyo, 2.0f, 2, 2, 1},     {LoopType::Yoyo, 3.0f, 2, 3, 2},
    };
    for (const Row& row : rows) {
        for (bool oneFrame : {true, false}) {
            SCOPED_TRACE(testing::Message() << (row.type == LoopType::Yoyo ? "yoyo" : "restart") << " t="
                                            << row.time << (oneFrame ? " one frame" : " many frames"));
            TweenManager tweens;
            int atStart = 0, atMiddle = 0, atEnd = 0;
            tweens.Sequence()
                .AppendCallback([&] { ++atStart; })
                .AppendInterval(0.5f)
                .AppendCallback([&] { ++atMiddle; })
                .AppendInterval(0.5f)
                .AppendCallback([&] { ++atEnd; })
                .SetLoops(3, row.type);
            if (oneFrame) {
                tweens.Update(row.time);
            } else {
                for (float t = 0; t < row.time; t += 1.f / 64)
                    tweens.Update(1.f / 64);
            }
            EXPECT_EQ(atStart, row.atStart);
            EXPECT_EQ(atMiddle, row.atMiddle);
            EXPECT_EQ(atEnd, row.atEnd);
        }
    }
}

}  // namespace
}  // namespace engine::test
