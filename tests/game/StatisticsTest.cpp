// The statistics' store: the window of the last scores and the sums that go past 32 bits.
#include <gtest/gtest.h>

#include <numeric>

#include "battle/Statistics.h"
#include "platform/Log.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "screens/MenuBattleCtrl.h"
#include "services/Setting.h"
#include "tests/support/StoreFixture.h"

using hexfuse::Setting;
using hexfuse::Statistics;

namespace {

using StatisticsStore = hexfuse::testing::StoreFixture;

TEST_F(StatisticsStore, TheChartKeepsTheLastThirtyScoresAndTheAverageAllOfThem) {
    struct Case {
        int games;
        std::int64_t firstKept;  // scores are 10 x the game's number from 1
    };
    const Case cases[] = {{1, 10}, {29, 10}, {30, 10}, {31, 20}, {45, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        engine::MemoryPreferencesStore fresh;
        Setting::StoreBinding own = Setting::UseStore(fresh);
        std::int64_t total = 0;
        for (int i = 1; i <= c.games; ++i) {
            Statistics::CountGame(10 * i, 3);
            total += 10 * i;
        }
        const Statistics::Summary s = Statistics::Read();
        std::vector<std::int64_t> kept;
        for (std::int64_t score = c.firstKept; score <= 10 * c.games; score += 10)
            kept.push_back(score);
        EXPECT_EQ(s.lastScores, kept);
        EXPECT_LE(s.lastScores.size(), Statistics::ScoresKept);
        EXPECT_EQ(s.played, c.games);
        EXPECT_EQ(s.average, total / c.games);
        EXPECT_EQ(s.best, 10 * c.games);
        EXPECT_EQ(s.highestNumberGames, c.games);
    }
}

TEST_F(StatisticsStore, ScoresOfTheLargestGamesAddUpWithoutWrapping) {
    const std::int64_t most = hexfuse::MenuBattleCtrl::MaxScore;
    for (int i = 0; i < 3; ++i)
        Statistics::CountGame(most, 8);
    const Statistics::Summary s = Statistics::Read();
    EXPECT_EQ(s.best, most);
    EXPECT_EQ(s.average, most);
    EXPECT_EQ(store.GetString(Setting::Statistics_KeyTotalScore, ""), std::to_string(3 * most));
    store.SetString(Setting::Statistics_KeyTotalScore,
                    std::to_string(std::numeric_limits<std::int64_t>::max()));
    Statistics::CountGame(most, 8);
    EXPECT_EQ(store.GetString(Setting::Statistics_KeyTotalScore, ""),
              std::to_string(std::numeric_limits<std::int64_t>::max()))
        << "the total stops at the end of its range";
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, ""));
}

}  // namespace
