// Property tweens: the ease, when the start value is taken, zero durations, rotations and punches.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/TweenManager.h"
#include "tests/engine/TweenTestTarget.h"

namespace engine::test {
namespace {

constexpr float kTolerance = 1e-4f;

TEST(TweenProperty, EasesOutQuad) {
    struct Row {
        float time, value;
    };
    const Row rows[] = {{0, 0}, {0.25f, 4.375f}, {0.5f, 7.5f}, {0.75f, 9.375f}, {1, 10}, {2, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "t=" << row.time);
        TweenManager tweens;
        TweenTarget target;
        tweens.Play(TweenValueOf(target, 10, 1));
        tweens.Update(row.time);
        EXPECT_NEAR(target.value, row.value, kTolerance);
    }
}

TEST(TweenProperty, StartValueIsTakenWhenTheTweenIsFirstReached) {
    struct Row {
        const char* when;
        float delay;
        float firstUpdate;  // the value is set to 4 after this update
        float value;        // after a second update of 0.5 s
    };
    const Row rows[] = {
        // Created at 0, but the value changes before the first update: the tween starts from 4.
        {"before the first update", 0, -1, Eased(4, 10, 0.5f)},
        // Changed during the delay: still before the start.
        {"during the delay", 0.5f, 0.25f, Eased(4, 10, 0.25f)},
        // Changed after the start was taken: the tween overwrites it from its own start of 0.
        {"after the start", 0, 0.25f, Eased(0, 10, 0.75f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        TweenManager tweens;
        TweenTarget target;
        TweenRef tween = tweens.Play(TweenValueOf(target, 10, 1)).SetDelay(row.delay);
        if (row.firstUpdate >= 0)
            tweens.Update(row.firstUpdate);
        EXPECT_EQ(tween.IsPlaying(), row.delay <= std::max(row.firstUpdate, 0.f))
            << "playing once past the delay";
        target.value = 4;
        tweens.Update(0.5f);
        EXPECT_NEAR(target.value, row.value, kTolerance);
    }
}

TEST(TweenProperty, ZeroDurationSnapsToTheEndWhenReached) {
    struct Row {
        const char* where;
        float insertAt;  // negative: played on its own
        float update;
        float value;
    };
    const Row rows[] = {
        {"on its own, first update", -1, 0, 5},
        {"in a sequence, not yet reached", 0.5f, 0.25f, 0},
        {"in a sequence, reached exactly", 0.5f, 0.5f, 5},
        {"in a sequence, passed", 0.5f, 0.75f, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        TweenManager tweens;
        TweenTarget target;
        bool completed = false;
        auto snap = TweenValueOf(target, 5, 0);
        snap->OnComplete([&] { completed = true; });
        if (row.insertAt < 0) {
            tweens.Play(std::move(snap));
        } else {
            tweens.Sequence().Insert(row.insertAt, std::move(snap)).AppendInterval(1);
        }
        EXPECT_EQ(target.value, 0) << "nothing moves before the first update";
        tweens.Update(row.update);
        EXPECT_EQ(target.value, row.value);
        EXPECT_EQ(completed, row.value == 5);
    }
}

TEST(TweenProperty, RotationTakesTheShortestWay) {
    struct Row {
        Vec3 from, to;
        Vec3 end;  // the angles reached: `to` up to whole turns
    };
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 90}, {0, 0, 90}},
        {{0, 0, 0}, {0, 0, 270}, {0, 0, -90}},
        {{0, 0, 350}, {0, 0, 10}, {0, 0, 370}},
        {{0, 0, 10}, {0, 0, -350}, {0, 0, 10}},
        {{0, 0, 0}, {0, 0, 180}, {0, 0, 180}},
        {{0, 0, 0}, {0, 0, -180}, {0, 0, -180}},
        {{0, 0, 720}, {0, 0, 30}, {0, 0, 750}},
        {{0, 0, 60}, {0, 0, 0}, {0, 0, 0}},
        {{90, -170, 300}, {-90, 170, 0}, {-90, -190, 360}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "from z " << row.from.z << " to z " << row.to.z);
        TweenManager tweens;
        TweenTarget target;
        target.euler = row.from;
        tweens.Play(TweenEulerOf(target, row.to, 1));
        tweens.Update(0.5f);
        Vec3 halfway = Lerp(row.from, row.end, Eased(0, 1, 0.5f));
        EXPECT_NEAR(target.euler.x, halfway.x, kTolerance);
        EXPECT_NEAR(target.euler.y, halfway.y, kTolerance);
        EXPECT_NEAR(target.euler.z, halfway.z, kTolerance);
        tweens.Update(0.5f);
        EXPECT_EQ(target.euler, row.end);
    }
}

TEST(TweenProperty, PunchSwingsAndDecaysBackToItsStart) {
    struct Row {
        Vec2 punch;
        float duration;
        int vibrato;
        float elasticity;
        // Where each segment ends, as a fraction of the duration, and the offset it reaches there.
        std::vector<std::pair<float, Vec2>> turns;
    };
    const Row rows[] = {
        // 7 x 0.2 = 1.4: the two segments at the least, a third and two thirds of the time.
        {{0, 25}, 0.2f, 7, 1, {{1.f / 3, {0, 25}}, {1, {0, 0}}}},
        // Four segments of 1, 2, 3 and 4 tenths; strength 10, 7.5, 5; the odd one at 7.5 x 0.5.
        {{10, 0}, 1, 4, 0.5f, {{0.1f, {10, 0}}, {0.3f, {-3.75f, 0}}, {0.6f, {5, 0}}, {1, {0, 0}}}},
        // Five segments; strength 5, 4, 3, 2 along (3, 4); elasticity above 1 counts as 1.
        {{3, 4},
         0.5f,
         10,
         2,
         {{1.f / 15, {3, 4}},
          {3.f / 15, {-2.4f, -3.2f}},
          {6.f / 15, {1.8f, 2.4f}},
          {10.f / 15, {-1.2f, -1.6f}},
          {1, {0, 0}}}},
        // No elasticity: the odd swings stay at the start.
        {{0, 8}, 0.3f, 10, 0, {{1.f / 6, {0, 8}}, {0.5f, {0, 0}}, {1, {0, 0}}}},
    };
    const Vec2 start{100, 200};
    for (const Row& row : rows) {
        for (const auto& [fraction, offset] : row.turns) {
            SCOPED_TRACE(testing::Message()
                         << "punch (" << row.punch.x << ", " << row.punch.y << ") at " << fraction);
            TweenManager tweens;
            TweenTarget target;
            target.point = start;
            tweens.Play(TweenPunchVec2(
                target.handle(), [](TweenTarget& t) { return t.point; },
                [](TweenTarget& t, Vec2 p) { t.point = p; }, row.punch, row.duration, row.vibrato,
                row.elasticity));
            tweens.Update(fraction * row.duration);
            EXPECT_NEAR(target.point.x, start.x + offset.x, kTolerance);
            EXPECT_NEAR(target.point.y, start.y + offset.y, kTolerance);
            if (fraction == 1) {
                EXPECT_EQ(target.point, start) << "a punch ends exactly where it started";
            }
        }
    }
}

}  // namespace
}  // namespace engine::test
