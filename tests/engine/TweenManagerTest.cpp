// The manager's rules of life and time: completing against killing, requests from inside callbacks,
// targets that go away, when new tweens start moving, and handles that outlive their tweens.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "tests/engine/TweenTestTarget.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

// All three rows act at 0.25 s of a 1 s tween to 10. Kill leaves the value there, at the eased
// 4.375, and runs no handler. Both forms of Complete move it to 10 and run the sequence's own
// handler; the callbacks passed on the way run just when true is given, in time order: 0.5 first,
// then the nested tween's end at 1.
TEST(TweenManager, CompleteJumpsToTheEndAndKillStopsWhereItIs) {
    struct Row {
        const char* action;
        std::function<void(SequenceRef&)> act;
        float value;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {"complete", [](SequenceRef& s) { s.Complete(); }, 10, {"done"}},
        {"complete with callbacks",
         [](SequenceRef& s) { s.Complete(true); },
         10,
         {"skipped", "nested done", "done"}},
        {"kill", [](SequenceRef& s) { s.Kill(); }, Eased(0, 10, 0.25f), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        TweenManager tweens;
        TweenTarget target;
        CallLog log;
        // The nested handler has to be set before the tween is moved into the sequence, as this
        // variable gives up ownership there.
        auto move = TweenValueOf(target, 10, 1);
        move->OnComplete(log.Record("nested done"));
        SequenceRef sequence = tweens.Sequence();
        sequence.Append(std::move(move))
            .InsertCallback(0.5f, log.Record("skipped"))
            .OnComplete(log.Record("done"));
        // Stops short of the callback at 0.5, so "skipped" can get into the log only through the
        // jump to the end.
        tweens.Update(0.25f);
        // The request comes between updates, so it takes effect at once: the checks below run
        // without another Update.
        row.act(sequence);
        EXPECT_NEAR(target.value, row.value, kTolerance);
        EXPECT_EQ(log.calls, row.calls);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(tweens.ActiveCount(), 0);
        // A whole second more would carry a surviving tween from 4.375 to 10 or log its handlers a
        // second time.
        tweens.Update(1);
        EXPECT_NEAR(target.value, row.value, kTolerance) << "an ended tween never moves again";
        EXPECT_EQ(log.calls, row.calls);
    }
}

TEST(TweenManager, CompleteAndKillAllReachTopLevelTweensOfTheTarget) {
    TweenManager tweens;
    TweenTarget a, b;
    TweenRef ofA = tweens.Play(TweenValueOf(a, 10, 1));
    TweenRef ofB = tweens.Play(TweenValueOf(b, 10, 1));
    TweenRef endless = tweens.Play(TweenValueOf(a, 10, 1)).SetLoops(-1, LoopType::Yoyo);
    // A sequence is no tween of a's, even though it animates a, until it is given a as its target.
    SequenceRef holding = tweens.Sequence();
    holding.Append(TweenValueOf(a, 5, 1));
    SequenceRef targeted = tweens.Sequence();
    targeted.AppendInterval(1).SetTarget(a.handle());
    // A quarter of a second leaves all five unfinished, so whatever ends below is ended by the
    // calls and not by time.
    tweens.Update(0.25f);

    // An endless tween has no end to jump to.
    EXPECT_EQ(tweens.CompleteAll(a.handle()), 2);
    EXPECT_FALSE(ofA.IsActive());
    EXPECT_FALSE(targeted.IsActive());
    EXPECT_TRUE(endless.IsActive());
    EXPECT_TRUE(holding.IsActive());
    EXPECT_TRUE(ofB.IsActive());

    // Of the three that had a as target, two were completed above, so the count is down to the
    // endless one.
    EXPECT_EQ(tweens.KillAll(a.handle()), 1);
    EXPECT_FALSE(endless.IsActive());
    EXPECT_TRUE(holding.IsActive());
    // An empty handle matches nothing, not even the sequence that was given no target.
    EXPECT_EQ(tweens.KillAll(Handle<TweenTarget>()), 0);
    // What remains is the tween of b and the untargeted sequence.
    EXPECT_EQ(tweens.ActiveCount(), 2);
}

TEST(TweenManager, RequestsFromInsideCallbacksWaitForTheEndOfTheStep) {
    // A sequence with callbacks at 0.25 (which makes the request), 0.25 and 0.5, and a second tween that
    // the manager steps after it: the sequence's step runs to its end, then the request is carried out,
    // before the second tween steps.
    struct Row {
        const char* request;
        std::function<void(SequenceRef&, TweenRef&)> make;
        std::vector<std::string> calls;
        float other;  // the second tween's value after the step
    };
    const Row rows[] = {
        {"kill itself",
         [](SequenceRef& s, TweenRef&) { s.Kill(); },
         {"request", "same time", "later"},
         Eased(0, 10, 0.75f)},
        {"complete itself",
         [](SequenceRef& s, TweenRef&) { s.Complete(); },
         {"request", "same time", "later", "done"},
         Eased(0, 10, 0.75f)},
        // Killed before it steps: it never moves.
        {"kill the other", [](SequenceRef&, TweenRef& o) { o.Kill(); }, {"request", "same time", "later"}, 0},
        {"complete the other",
         [](SequenceRef&, TweenRef& o) { o.Complete(); },
         {"request", "same time", "later", "other done"},
         10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        TweenManager tweens;
        TweenTarget target;
        CallLog log;
        // The sequence is made before the other tween so that it steps first. The rows that kill
        // or complete the other rely on this: made the other way round, that tween would already
        // have moved to 9.375 when the request came.
        SequenceRef sequence = tweens.Sequence();
        TweenRef other = tweens.Play(TweenValueOf(target, 10, 1)).OnComplete(log.Record("other done"));
        // The closing interval keeps the sequence running well past 0.75 s, so "done" appears only
        // where the request completes it. The lambda refers to locals of this pass, which outlive
        // the Update that runs it.
        sequence
            .InsertCallback(0.25f,
                            [&] {
                                // Record returns a callable, so the second pair of parentheses
                                // makes the entry now, ahead of the request.
                                log.Record("request")();
                                row.make(sequence, other);
                            })
            .InsertCallback(0.25f, log.Record("same time"))
            .InsertCallback(0.5f, log.Record("later"))
            .AppendInterval(2)
            .OnComplete(log.Record("done"));
        // One update has to cross 0.25 and 0.5 together. Split between them, the request would be
        // carried out after the first step and a killed sequence would not reach "later".
        tweens.Update(0.75f);
        EXPECT_EQ(log.calls, row.calls);
        EXPECT_NEAR(target.value, row.other, kTolerance);
    }
}

TEST(TweenManager, ATargetThatIsGoneEndsItsTweens) {
    struct Row {
        const char* tween;
        std::function<TweenRef(TweenManager&, TweenTarget&, CallLog&)> play;
    };
    const Row rows[] = {
        {"a tween of it",
         [](TweenManager& m, TweenTarget& t, CallLog&) { return m.Play(TweenValueOf(t, 10, 1)); }},
        {"a tween of it in its delay", [](TweenManager& m, TweenTarget& t,
                                          CallLog&) { return m.Play(TweenValueOf(t, 10, 1)).SetDelay(2); }},
        {"a sequence that reaches a tween of it",
         [](TweenManager& m, TweenTarget& t, CallLog& log) {
             // This sequence has no target of its own. It ends when it reaches the tween at 0.5
             // whose target is gone, so the callback at 0.75 does not run.
             return TweenRef(m.Sequence()
                                 .AppendInterval(0.5f)
                                 .Append(TweenValueOf(t, 10, 1))
                                 .InsertCallback(0.75f, log.Record("after the tween started")));
         }},
        {"a sequence targeting it",
         [](TweenManager& m, TweenTarget& t, CallLog& log) {
             // Here the sequence itself is bound to the target, so it ends before its callback at
             // 0.5 although it animates nothing.
             return TweenRef(m.Sequence()
                                 .AppendInterval(0.5f)
                                 .AppendCallback(log.Record("callback"))
                                 .SetTarget(t.handle()));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tween);
        TweenManager tweens;
        CallLog log;
        auto target = std::make_unique<TweenTarget>();
        TweenRef tween = row.play(tweens, *target, log);
        tween.OnComplete(log.Record("done"));
        // Leaves the rows in different states: the first tween is moving, the second is still in
        // its delay, and both sequences are short of 0.5.
        tweens.Update(0.25f);
        target->Destroy();
        // Reaches 1.25 s, past every callback and the first tween's end but not past the delay of
        // 2 s, so a waiting tween must end without having started.
        tweens.Update(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tweens.ActiveCount(), 0);
        EXPECT_EQ(log.calls, std::vector<std::string>{}) << "nothing of a gone target's tweens runs";
    }
}

TEST(TweenManager, NewTweensMoveInTheStepOfTheFrameTheyWereMadeIn) {
    struct Row {
        const char* madeIn;
        bool insideCallback;
        float afterFirst;  // value after the first update of 0.5 s
    };
    const Row rows[] = {
        {"the frame, before the step", false, Eased(0, 10, 0.5f)},
        {"a tween callback during the step", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.madeIn);
        TweenManager tweens;
        TweenTarget target;
        auto make = [&] { tweens.Play(TweenValueOf(target, 10, 1)); };
        if (row.insideCallback) {
            // The callback sits at time 0 and so runs inside the first update. The tween it makes
            // sits out that step and starts with the next one, half a second behind: 7.5 where the
            // other row has reached 10.
            tweens.Sequence().AppendCallback(make);
        } else {
            make();
        }
        tweens.Update(0.5f);
        EXPECT_NEAR(target.value, row.afterFirst, kTolerance);
        tweens.Update(0.5f);
        EXPECT_NEAR(target.value, row.insideCallback ? Eased(0, 10, 0.5f) : 10, kTolerance);
    }
}

TEST(TweenManager, HandlesTurnInertWhenTheirTweenEnds) {
    TweenTarget target;
    // Declared outside the manager's scope so that the handle is still there to be tested after
    // the manager is destroyed.
    SequenceRef sequence;
    {
        TweenManager tweens;
        sequence = tweens.Sequence();
        sequence.Append(TweenValueOf(target, 10, 0.5f));
        EXPECT_TRUE(sequence.IsActive());
        tweens.Update(1);
        EXPECT_FALSE(sequence.IsActive());
        EXPECT_EQ(sequence.Get(), nullptr);
        // Building, completing or killing through an inert handle does nothing.
        sequence.Append(TweenValueOf(target, 0, 0.5f)).Complete(true);
        sequence.Kill();
        tweens.Update(1);
        EXPECT_EQ(target.value, 10);
        EXPECT_EQ(tweens.ActiveCount(), 0);

        // This one is not updated, since an empty sequence completes in its first update. It is
        // therefore still active when the manager goes away.
        sequence = tweens.Sequence();
        EXPECT_TRUE(sequence);
    }
    EXPECT_FALSE(sequence) << "a handle outliving its manager is inert";
    sequence.Kill();
}

TEST(TweenManager, ASequenceCanNoLongerBeChangedOnceItMoves) {
    TweenManager tweens;
    TweenTarget target;
    SequenceRef sequence = tweens.Sequence();
    sequence.Append(TweenValueOf(target, 10, 1));
    tweens.Update(0.5f);
    // The append is ignored: the length stays 1 instead of growing to 2, which is also why the
    // handler set below runs at 1 s.
    sequence.Append(TweenValueOf(target, 0, 1));
    EXPECT_FLOAT_EQ(sequence.Get()->Duration(), 1);
    // The completion handler is no item: it may be set at any time.
    bool done = false;
    sequence.OnComplete([&] { done = true; });
    tweens.Update(0.5f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine::test
