// The helpers' edges that a plausible mistake gets wrong: the float step and the rounding of number
// abbreviation, inclusive segment ends, parallel lines, and shuffles that favour no position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/Random.h"
#include "services/MathUtil.h"

using engine::Vec3;
using hexfuse::MathUtil;

namespace {

// Tables of inputs and expected answers check the helpers that depend on their arguments alone:
// number texts, colours, signs and line geometry. The helpers that draw at random run under a
// fixture that binds MathUtil to a generator with a fixed seed, so the counts they are judged by
// repeat from run to run.
TEST(MathUtil, AbbreviatesNumbers) {
    struct Case {
        std::int64_t number;
        bool withRound;  // AbbreviateNumberWithRound instead of AbbreviateNumber
        const char* text;
    };
    // The plain form shortens 1000000 but not 999999, and keeps two decimals: 1234567 / 1000000
    // gives 1.23M. The round form already shortens 1000 and keeps no decimals. The negative rows
    // stay whole, even at eight characters.
    const std::vector<Case> cases = {
        {0, false, "0"},
        {0, true, "0"},
        {999, true, "999"},
        {999999, false, "999999"},  // six characters stay plain
        {999999, true, "999K"},     // the quotient 999.999 is truncated, not rounded up
        {1000, true, "1K"},         // exact logarithm at a power of ten
        {1999, true, "1K"},
        {1500000, true, "1M"},
        {1000000, false, "1.00M"},
        {1234567, false, "1.23M"},
        {1125000, false, "1.13M"},  // an exact half rounds away from zero
        {-5000000, false, "-5000000"},
        {-1234, false, "-1234"},
        {999999999, false, "1.00B"},  // 999,999,999 is 1,000,000,000 as a float
        {std::numeric_limits<std::int64_t>::max(), false, "9.22E"},
        {std::numeric_limits<std::int32_t>::max(), true, "2B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + (c.withRound ? " with round" : ""));
        // The round form takes 32 bits, so a row marked withRound must fit them; the largest here
        // is 2147483647, shown as 2B.
        const std::string text =
            c.withRound ? MathUtil::AbbreviateNumberWithRound(static_cast<std::int32_t>(c.number))
                        : MathUtil::AbbreviateNumber(c.number);
        EXPECT_EQ(text, c.text);
    }
}

TEST(MathUtil, ParsesColourCodes) {
    const engine::Color magenta{1, 0, 1, 1};
    struct Case {
        const char* code;
        engine::Color color;
    };
    // A short code doubles its digits: #f80 means ff, 88, 00, and 0x88 is 136. Without alpha
    // digits the alpha is 1. A missing #, a wrong length or a digit that is not hexadecimal gives
    // magenta.
    const std::vector<Case> cases = {
        {"#292020", {41 / 255.f, 32 / 255.f, 32 / 255.f, 1}},
        {"#FFffff", {1, 1, 1, 1}},
        {"#29202080", {41 / 255.f, 32 / 255.f, 32 / 255.f, 128 / 255.f}},
        {"#f80", {1, 136 / 255.f, 0, 1}},
        {"#f808", {1, 136 / 255.f, 0, 136 / 255.f}},
        {"292020", magenta},
        {"#29202", magenta},
        {"#29202g", magenta},
        {"", magenta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MathUtil::GetColorFromString(c.code), c.color);
    }
}

TEST(MathUtil, SignOfZeroIsNotANumber) {
    // NaN compares unequal even to itself, so only std::isnan can check it.
    EXPECT_TRUE(std::isnan(MathUtil::GetSign(0)));
    EXPECT_EQ(MathUtil::GetSign(-0.25f), -1);
    EXPECT_EQ(MathUtil::GetSign(7), 1);
}

TEST(MathUtil, SegmentsMeetIncludingAtTheirEnds) {
    struct Case {
        const char* what;
        Vec3 p1, p2, p3, p4;
        bool meet;
    };
    // In the fourth row the lines x = y and x + y = 3 cross at (1.5, 1.5), past the end of both
    // segments. Collinear segments count as parallel, so they do not meet even where they overlap.
    const std::vector<Case> cases = {
        {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"sharing only an end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true},
        {"one end touching the other's middle", {0, 0}, {2, 0}, {1, 0}, {1, 5}, true},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false},
        {"collinear and overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false},
        {"z is ignored", {0, 0, 5}, {2, 2, -5}, {0, 2, 1}, {2, 0, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MathUtil::CheckLineSegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.meet);
        // The answer cannot depend on which segment is named first.
        EXPECT_EQ(MathUtil::CheckLineSegmentIntersection(c.p3, c.p4, c.p1, c.p2), c.meet);
    }
}

TEST(MathUtil, LinesCrossOrGiveZeroWhenParallel) {
    struct Case {
        const char* what;
        Vec3 p1, p2, p3, p4;
        Vec3 point;
    };
    // The inputs name whole lines, not segments. A vertical line has no finite slope, so it is
    // tried in both places: y = 1 + x / 2 meets x = 2 at (2, 2). Parallel lines give the zero
    // vector, which a crossing at the origin would give too.
    const std::vector<Case> cases = {
        {"general", {0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},
        {"first vertical", {1, -5}, {1, 5}, {0, 0}, {2, 2}, {1, 1}},
        {"second vertical", {0, 1}, {4, 3}, {2, 7}, {2, 9}, {2, 2}},
        {"parallel", {0, 0}, {1, 1}, {0, 1}, {1, 2}, {0, 0, 0}},
        {"both vertical", {1, 0, 3}, {1, 1, 3}, {2, 0}, {2, 1}, {0, 0, 0}},
        {"z of the result is 0", {0, 0, 4}, {2, 2, 4}, {0, 2, 4}, {2, 0, 4}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MathUtil::GetLineIntersectionPoint(c.p1, c.p2, c.p3, c.p4), c.point);
    }
}

class MathUtilRandom : public ::testing::Test {
protected:
    engine::Random random{2024};
    // Must stay below random: members are destroyed in reverse order, so the binding ends while
    // the generator still exists.
    MathUtil::RandomBinding binding = MathUtil::UseRandom(random);
};

TEST_F(MathUtilRandom, ShuffleIsAPermutationThatFavoursNoOrder) {
    const std::vector<int> input = {1, 2, 3};
    std::map<std::vector<int>, int> seen;
    constexpr int kDraws = 6000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<int> shuffled = MathUtil::GetShuffle(input);
        // Counted before the sort, which wipes out the order that is being counted.
        ++seen[shuffled];
        std::sort(shuffled.begin(), shuffled.end());
        ASSERT_EQ(shuffled, input);
    }
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
    // Six orders, each near a sixth: a skewed draw (rand over one index too few or too many) lands far off.
    ASSERT_EQ(seen.size(), 6u);
    // The bounds are 1000 plus or minus 200, while chance alone spreads a count by about 29.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kDraws / 6, kDraws / 30);
    EXPECT_TRUE(MathUtil::GetShuffle(std::vector<int>{}).empty());
}

TEST_F(MathUtilRandom, RandomItemReachesEveryElement) {
    const std::vector<int> items = {10, 20, 30, 40, 50, 60, 70};
    std::map<int, int> seen;
    for (int i = 0; i < 700; ++i)
        ++seen[MathUtil::GetRandomItem(items)];
    EXPECT_EQ(seen.size(), items.size());
    int minus = 0;
    for (int i = 0; i < 1000; ++i)
        minus += MathUtil::GetRandomSign() < 0 ? 1 : 0;
    // Chance spreads this count by about 16, so 80 is five times that.
    EXPECT_NEAR(minus, 500, 80);
}

TEST_F(MathUtilRandom, TheSameSeedGivesTheSameShuffles) {
    const std::vector<int> input = {1, 2, 3, 4, 5, 6, 7, 8};
    random.Seed(7);
    const auto first = MathUtil::GetShuffle(input);
    // The first shuffle moved the generator on, so it is seeded again to restart the same
    // sequence.
    random.Seed(7);
    EXPECT_EQ(MathUtil::GetShuffle(input), first);
}

}  // namespace
