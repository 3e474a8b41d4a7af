// Timelines: where Append, Join, Insert, intervals and callbacks land, and how one update crosses them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "tests/engine/TweenTestTarget.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

// x: 0 -> 10 over [0, 1], back to 0 over [1.5, 2.5]; y joins the interval [1, 1.5] at its start and
// runs [1, 1.25]; z is inserted at 0.5 and runs [0.5, 1].
struct MixedTimeline {
    TweenTarget x, y, z;
    TweenManager tweens;

    MixedTimeline() {
        tweens.Sequence()
            .Append(TweenValueOf(x, 10, 1))
            .AppendInterval(0.5f)
            .Join(TweenValueOf(y, 4, 0.25f))
            .Append(TweenValueOf(x, 0, 1))
            .Insert(0.5f, TweenValueOf(z, 2, 0.5f));
    }
};

TEST(TweenSequence, ValuesFollowTheTimelineWhateverTheFrames) {
    struct Row {
        float time, x, y, z;
    };
    const Row rows[] = {
        {0.25f, Eased(0, 10, 0.25f), 0, 0},
        {0.75f, Eased(0, 10, 0.75f), 0, Eased(0, 2, 0.5f)},
        {1.125f, 10, Eased(0, 4, 0.5f), 2},
        {1.5f, 10, 4, 2},
        // The second x tween starts from where the first one ended.
        {2.0f, Eased(10, 0, 0.5f), 4, 2},
        {2.5f, 0, 4, 2},
    };
    for (const Row& row : rows) {
        MixedTimeline oneFrame;
        oneFrame.tweens.Update(row.time);
        // Frames of 1/64 s add up to every row's time exactly.
        MixedTimeline manyFrames;
        for (float t = 0; t < row.time; t += 1.f / 64)
            manyFrames.tweens.Update(1.f / 64);
        for (MixedTimeline* run : {&oneFrame, &manyFrames}) {
            SCOPED_TRACE(testing::Message()
                         << "t=" << row.time << (run == &oneFrame ? " one frame" : " many frames"));
            EXPECT_NEAR(run->x.value, row.x, kTolerance);
            EXPECT_NEAR(run->y.value, row.y, kTolerance);
            EXPECT_NEAR(run->z.value, row.z, kTolerance);
        }
    }
}

TEST(TweenSequence, JoinStartsWithTheItemLastPlaced) {
    struct Row {
        const char* build;
        std::function<void(Sequence&, TweenTarget&)> placeBeforeJoin;
        float joinStart;
    };
    const Row rows[] = {
        {"append", [](Sequence& s, TweenTarget& t) { s.Append(TweenValueOf(t, 1, 1)); }, 0},
        {"append twice",
         [](Sequence& s, TweenTarget& t) { s.Append(TweenValueOf(t, 1, 1)).Append(TweenValueOf(t, 2, 1)); },
         1},
        {"append then interval",
         [](Sequence& s, TweenTarget& t) { s.Append(TweenValueOf(t, 1, 1)).AppendInterval(0.5f); }, 1},
        {"insert", [](Sequence& s, TweenTarget& t) { s.Insert(2, TweenValueOf(t, 1, 1)); }, 2},
        {"insert before the end",
         [](Sequence& s, TweenTarget& t) {
             s.Append(TweenValueOf(t, 1, 3)).Insert(0.5f, TweenValueOf(t, 1, 1));
         },
         0.5f},
        {"appended callback",
         [](Sequence& s, TweenTarget& t) { s.Append(TweenValueOf(t, 1, 1)).AppendCallback([] {}); }, 1},
        {"inserted callback",
         [](Sequence& s, TweenTarget& t) { s.Append(TweenValueOf(t, 1, 2)).InsertCallback(0.75f, [] {}); },
         0.75f},
        {"interval only", [](Sequence& s, TweenTarget&) { s.AppendInterval(0.25f); }, 0},
        {"nothing", [](Sequence&, TweenTarget&) {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.build);
        TweenTarget other, joined;
        Sequence sequence;
        row.placeBeforeJoin(sequence, other);
        // A joined tween long enough to end last shows its start in the sequence's length.
        sequence.Join(TweenValueOf(joined, 1, 10));
        EXPECT_NEAR(sequence.Duration(), row.joinStart + 10, kTolerance);
    }
}

// Callbacks at 0, in the middle of a tween, at its end together with its completion handler, two at the
// same time after an interval, and the sequence's own completion handler.
struct CallbackTimeline {
    TweenTarget target;
    CallLog log;
    TweenManager tweens;

    CallbackTimeline() {
        auto first = TweenValueOf(target, 1, 0.25f);
        first->OnComplete(log.Record("first done"));
        tweens.Sequence()
            .AppendCallback(log.Record("start"))
            .Append(std::move(first))
            .InsertCallback(0.25f, log.Record("at first's end"))
            .InsertCallback(0.125f, log.Record("middle"))
            .Append(TweenValueOf(target, 2, 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback(log.Record("last A"))
            .InsertCallback(0.75f, log.Record("last B"))
            .OnComplete(log.Record("done"));
    }
};

TEST(TweenSequence, CallbacksRunInTimeOrderWhateverTheFrames) {
    const std::vector<std::string> order = {"start",  "middle", "first done", "at first's end",
                                            "last A", "last B", "done"};
    struct Row {
        const char* frames;
        std::vector<float> dts;
    };
    const Row rows[] = {
        {"one long frame", {10}},
        {"a frame landing on each time", {0, 0.125f, 0.125f, 0.5f}},
        {"small frames", std::vector<float>(64, 1.f / 64)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frames);
        CallbackTimeline timeline;
        for (float dt : row.dts)
            timeline.tweens.Update(dt);
        EXPECT_EQ(timeline.log.calls, order);
        EXPECT_EQ(timeline.tweens.ActiveCount(), 0);
    }
}

TEST(TweenSequence, CallbackRunsInTheUpdateThatCrossesItsTime) {
    struct Row {
        float time;
        std::vector<float> dts;
        int firingUpdate;
    };
    const Row rows[] = {
        {0, {0.25f, 0.25f}, 0},      // time 0 belongs to the first update
        {0, {0, 0.25f}, 0},          // even an empty one
        {0.25f, {0.25f, 0.25f}, 0},  // an update landing on the time crosses it
        {0.375f, {0.25f, 0.25f}, 1}, {0.5f, {0.25f, 0.25f, 0.25f}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "callback at " << row.time);
        TweenManager tweens;
        int calls = 0;
        tweens.Sequence().InsertCallback(row.time, [&] { ++calls; }).AppendInterval(1);
        for (int update = 0; update < static_cast<int>(row.dts.size()); ++update) {
            tweens.Update(row.dts[update]);
            EXPECT_EQ(calls, update >= row.firingUpdate ? 1 : 0) << "after update " << update;
        }
    }
}

TEST(TweenSequence, SequencesWithoutTweensRunAndComplete) {
    struct Row {
        const char* build;
        std::function<void(SequenceRef&, CallLog&)> fill;
        std::vector<std::string> afterFirst;   // after an update of 0.25 s
        std::vector<std::string> afterSecond;  // and another one
    };
    const Row rows[] = {
        {"empty", [](SequenceRef&, CallLog&) {}, {"done"}, {"done"}},
        {"one callback",
         [](SequenceRef& s, CallLog& l) { s.AppendCallback(l.Record("a")); },
         {"a", "done"},
         {"a", "done"}},
        {"callbacks around an interval",
         [](SequenceRef& s, CallLog& l) {
             s.AppendCallback(l.Record("a")).AppendInterval(0.5f).AppendCallback(l.Record("b"));
         },
         {"a"},
         {"a", "b", "done"}},
        {"interval only", [](SequenceRef& s, CallLog&) { s.AppendInterval(0.375f); }, {}, {"done"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.build);
        TweenManager tweens;
        CallLog log;
        SequenceRef sequence = tweens.Sequence();
        row.fill(sequence, log);
        sequence.OnComplete(log.Record("done"));
        tweens.Update(0.25f);
        EXPECT_EQ(log.calls, row.afterFirst);
        tweens.Update(0.25f);
        EXPECT_EQ(log.calls, row.afterSecond);
    }
}

// The wobble a cell plays when it merges: swings to +-maxZ, then smaller ones, then upright at once.
SequencePtr Shake(TweenTarget& cell, float maxZ, float step, float baseDurationStep, int& rotations) {
    auto shake = std::make_unique<Sequence>();
    for (; maxZ >= 0; maxZ -= step) {
        shake->Append(TweenEulerOf(cell, {0, 0, maxZ}, maxZ * baseDurationStep));
        shake->Append(TweenEulerOf(cell, {0, 0, -maxZ}, maxZ * baseDurationStep));
        rotations += 2;
    }
    shake->Append(TweenEulerOf(cell, {0, 0, 0}, 0));
    ++rotations;
    return shake;
}

// Flash fades in while the cell shakes; the number changes when the shake ends; the flash fades out.
struct MergeTimeline {
    TweenTarget cell, flash;
    int number = 2;
    int rotations = 0;
    bool completed = false;
    TweenManager tweens;

    MergeTimeline() {
        flash.point = {0.8f, 0.8f};
        tweens.Sequence()
            .Append(TweenValueOf(flash, 1, 0.2f))
            .Join(TweenVec2(
                flash.handle(), [](TweenTarget& t) { return t.point; },
                [](TweenTarget& t, Vec2 s) { t.point = s; }, {1, 1}, 0.2f))
            .Join(Shake(cell, 8, 3, 0.008f, rotations))
            .AppendCallback([this] { number = 3; })
            .Append(TweenValueOf(flash, 0, 0.2f))
            .OnComplete([this] { completed = true; });
    }
};

TEST(TweenSequence, MergeAnimationTimeline) {
    struct Row {
        float time, z, alpha;
        int number;
    };
    const Row rows[] = {
        {0.032f, Eased(0, 8, 0.5f), Eased(0, 1, 0.16f), 2},   // half of the first 0.064 s swing
        {0.096f, Eased(8, -8, 0.5f), Eased(0, 1, 0.48f), 2},  // half of the second
        {0.148f, Eased(-8, 5, 0.5f), Eased(0, 1, 0.74f), 2},  // half of the 0.04 s swing to +5
        {0.232f, Eased(2, -2, 0.5f), 1, 2},                   // the last 0.016 s swing
        {0.3f, 0, Eased(1, 0, 0.3f), 3},                      // upright, new number, fading out
        {0.45f, 0, 0, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "t=" << row.time);
        MergeTimeline merge;
        EXPECT_EQ(merge.rotations, 7);
        merge.tweens.Update(row.time);
        EXPECT_NEAR(merge.cell.euler.z, row.z, kTolerance);
        EXPECT_NEAR(merge.flash.value, row.alpha, kTolerance);
        EXPECT_EQ(merge.number, row.number);
        EXPECT_EQ(merge.completed, row.time >= 0.44f);
    }

    // At 60 frames a second the number changes in frame 15 and the animation ends in frame 27.
    MergeTimeline merge;
    int numberFrame = 0, endFrame = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        merge.tweens.Update(1.f / 60);
        if (merge.number == 3 && numberFrame == 0)
            numberFrame = frame;
        if (merge.completed && endFrame == 0)
            endFrame = frame;
    }
    EXPECT_EQ(numberFrame, 15);
    EXPECT_EQ(endFrame, 27);
    EXPECT_EQ(merge.cell.euler.z, 0);
    EXPECT_NEAR(merge.flash.point.x, 1, kTolerance);
}

}  // namespace
}  // namespace engine::test
