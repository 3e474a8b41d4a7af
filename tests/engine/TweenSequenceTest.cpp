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

// A sequence placed inside another runs on its parent's playhead: its tweens capture their start values
// when the parent's time reaches them, a zero-duration tween in it snaps when reached, and what the parent
// appends after it starts where it ends.
struct NestedTimeline {
    TweenTarget outer, inner;
    CallLog log;
    TweenManager tweens;

    NestedTimeline() {
        auto nested = std::make_unique<Sequence>();
        nested->Append(TweenEulerOf(inner, {0, 0, 10}, 0.5f))
            .Append(TweenEulerOf(inner, {0, 0, -4}, 0))
            .AppendCallback(log.Record("nested end"));
        nested->OnComplete(log.Record("nested done"));
        tweens.Sequence()
            .Append(TweenValueOf(outer, 1, 0.25f))
            .Join(std::move(nested))
            .Append(TweenEulerOf(inner, {0, 0, 0}, 0.5f))
            .OnComplete(log.Record("done"));
    }
};

TEST(TweenSequence, ANestedSequenceRunsOnItsParentsPlayhead) {
    struct Row {
        float time, outer, innerZ;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {0.125f, Eased(0, 1, 0.5f), Eased(0, 10, 0.25f), {}},
        {0.375f, 1, Eased(0, 10, 0.75f), {}},
        // Past 0.5 the zero-duration turn has snapped to -4 and the tween after the nested sequence has
        // taken -4 as its start.
        {0.625f, 1, Eased(-4, 0, 0.25f), {"nested end", "nested done"}},
        {1.0f, 1, 0, {"nested end", "nested done", "done"}},
    };
    for (const Row& row : rows) {
        NestedTimeline oneUpdate;
        oneUpdate.tweens.Update(row.time);
        NestedTimeline frames;
        for (float t = 0; t < row.time; t += 1.f / 64)
            frames.tweens.Update(1.f / 64);
        for (NestedTimeline* run : {&oneUpdate, &frames}) {
            SCOPED_TRACE(testing::Message()
                         << "t=" << row.time << (run == &oneUpdate ? " one update" : " frames"));
            EXPECT_NEAR(run->outer.value, row.outer, kTolerance);
            EXPECT_NEAR(run->inner.euler.z, row.innerZ, kTolerance);
            EXPECT_EQ(run->log.calls, row.calls);
            EXPECT_EQ(run->tweens.ActiveCount(), row.time < 1.0f ? 1 : 0);
        }
    }
}

}  // namespace
}  // namespace engine::test
