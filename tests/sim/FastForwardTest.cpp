// Fast mode plays the same games as realtime mode, which goes through the pointer and the UI at 1/60 s
// per frame: the board, the score, the offered blocks and the coins agree after every action.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"
#include "sim/SimGame.h"

namespace hexfuse::sim {
namespace {

struct Snapshot {
    std::array<std::int8_t, 25> cells;
    std::int64_t score;
    std::array<Offer, 2> offers;
    int coins;
    int biggestNumber;
    bool operator==(const Snapshot& o) const {
        for (std::size_t k = 0; k < offers.size(); ++k)
            if (offers[k].type != o.offers[k].type || offers[k].numbers != o.offers[k].numbers ||
                offers[k].rotation != o.offers[k].rotation)
                return false;
        return cells == o.cells && score == o.score && coins == o.coins && biggestNumber == o.biggestNumber;
    }
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    out << "score " << s.score << " coins " << s.coins << " biggest " << s.biggestNumber << " board";
    for (int c : s.cells)
        out << " " << c;
    for (const Offer& o : s.offers)
        out << " | offer " << static_cast<int>(o.type) << ":" << o.numbers[0] << "," << o.numbers[1]
            << " rot " << o.rotation;
    return out;
}

struct Played {
    GameRecord record;
    std::vector<Snapshot> snapshots;
};

Played PlayIn(FrameMode mode, const SimConfig& config, const std::string& botName,
              const std::vector<std::uint64_t>& seeds) {
    SimGame game(HEXFUSE_ASSET_DIR, config, mode);
    const std::unique_ptr<Bot> bot = MakeBot(botName, config.bot);
    Played played;
    for (std::uint64_t seed : seeds) {
        played.record = game.Play(*bot, seed, [&] {
            const GameView view = game.View();
            played.snapshots.push_back({view.board.cells, MenuCtrl::Instance()->Score(), view.offers,
                                        view.coins, BattleCtrl::Instance()->BiggestNumber()});
        });
    }
    return played;
}

struct Case {
    const char* name;
    const char* bot;
    int startCoins;
    bool watchContinue;
    bool enableContinue = true;
    bool watchGameOverVideo = true;
};

// A listing or a failure names the case rather than printing its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class FastForwardTest : public ::testing::TestWithParam<Case> {};

TEST_P(FastForwardTest, SameGameAtEveryMove) {
    SimConfig config;
    config.startCoins = GetParam().startCoins;
    config.watchContinueVideo = GetParam().watchContinue;
    config.tuning.enableContinue = GetParam().enableContinue;
    config.watchGameOverVideo = GetParam().watchGameOverVideo;
    // Two games in a row: the second starts from what the first left behind.
    const std::vector<std::uint64_t> seeds{11, 12};
    const Played fast = PlayIn(FrameMode::Fast, config, GetParam().bot, seeds);
    const Played slow = PlayIn(FrameMode::Realtime, config, GetParam().bot, seeds);
    ASSERT_GT(fast.snapshots.size(), 40u);
    ASSERT_EQ(fast.snapshots.size(), slow.snapshots.size());
    for (std::size_t i = 0; i < fast.snapshots.size(); ++i)
        ASSERT_EQ(fast.snapshots[i], slow.snapshots[i]) << "after action " << i;

    GameRecord fastRecord = fast.record;
    GameRecord slowRecord = slow.record;
    EXPECT_EQ(fastRecord.mispredictions, 0);
    // Fast mode reckons the game time from what each move did; within a few frames a move of the clock.
    EXPECT_NEAR(fastRecord.durationSeconds, slowRecord.durationSeconds, 0.01 * slowRecord.durationSeconds)
        << "realtime " << slowRecord.durationSeconds;
    fastRecord.durationSeconds = slowRecord.durationSeconds = 0;
    EXPECT_EQ(fastRecord, slowRecord);
    if (GetParam().startCoins > 0) {
        EXPECT_GT(fastRecord.itemsUsed, 0);
    }
    EXPECT_EQ(fastRecord.continueUsed, GetParam().watchContinue && GetParam().enableContinue);
}

INSTANTIATE_TEST_SUITE_P(Bots, FastForwardTest,
                         ::testing::Values(Case{"random", "random", 0, true},
                                           Case{"greedy", "greedy", 0, true},
                                           Case{"greedyWithItems", "greedy", 2000, false},
                                           Case{"lookahead", "lookahead", 0, true},
                                           Case{"noContinue", "greedy", 0, true, false},
                                           Case{"noVideos", "greedy", 0, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexfuse::sim
