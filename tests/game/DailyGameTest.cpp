// The daily game: the date's seed and text, the streak's rules, stored values it refuses, and a daily
// game played between the moves of a normal one, which must find that game, its record and its play
// count as they were.
#include <gtest/gtest.h>

#include <optional>

#include "platform/Log.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;
using Day = DailyGame::Day;

namespace {

// Tests the daily game on two levels: tables feed the hash, the date parser and the streak rule
// directly, while the DailyGameplay fixture plays whole sessions through clicks, drags and frames.
// D supplies the days for both and dereferences the parse result unchecked, so its text must be a
// real date. In a fixture test the clock has to be set before EnterDaily goes through the pause
// dialog, because the date decides the blocks; EndGame then leads to the result screen. What a
// game leaves behind is read back through the preferences and the getters of Setting and
// DailyGame.
Day D(const char* text) {
    return *DailyGame::ParseDate(text);
}

TEST(DailyGame, TheSeedIsTheDatesHashOnEveryBuild) {
    // FNV-1a of the ten bytes, worked out by hand: a build whose seed moved would deal other blocks.
    struct Row {
        const char* date;
        std::uint64_t seed;
    };
    // The first two days of 2027 differ only in their last byte, which FNV-1a mixes in with one
    // xor and one multiplication, so their seeds lie exactly 3 * 1099511628211 apart, a multiple
    // of the 64-bit FNV prime.
    const Row rows[] = {{"", 14695981039346656037ull},
                        {"2027-01-01", 16555414375628597224ull},
                        {"2027-01-02", 16555417674163481857ull},
                        {"2026-12-31", 1757853337740978436ull}};
    for (const Row& row : rows)
        EXPECT_EQ(DailyGame::SeedOf(row.date), row.seed) << row.date;
}

TEST(DailyGame, ADateHasOneFormAndNamesADayOfTheCalendar) {
    struct Row {
        const char* text;
        bool date;
    };
    // 2028 is a leap year and 2027 is not, so 29 February passes only in the first. A sign in
    // place of a digit keeps the length at ten, so checking the length and the dashes is not
    // enough: each remaining character must be a digit.
    const Row rows[] = {
        {"2027-01-01", true},
        {"2028-02-29", true},
        {"0000-01-01", true},
        {"9999-12-31", true},
        {"2027-02-29", false},
        {"2027-04-31", false},
        {"2027-13-01", false},
        {"2027-00-10", false},
        {"2027-01-00", false},
        {"2027-1-01", false},
        {"27-01-01", false},
        {"2027/01/01", false},
        {" 2027-01-01", false},
        {"2027-01-01 ", false},
        {"+027-01-01", false},
        {"2027-01-0x", false},
        {"", false},
        {"20270101", false},
        {"2027-01-001", false},
        {"-027-01-01", false},
    };
    for (const Row& row : rows) {
        const std::optional<Day> day = DailyGame::ParseDate(row.text);
        EXPECT_EQ(day.has_value(), row.date) << '"' << row.text << '"';
        // EXPECT does not stop the test, and the refused rows hold no day, so the round trip is
        // tried only where there is something to read.
        if (day) {
            EXPECT_EQ(DailyGame::DateText(*day), row.text) << "the text comes back the same";
        }
    }
}

TEST(DailyGame, TheStreakCountsConsecutiveDaysOnce) {
    struct Row {
        const char* what;
        DailyGame::Streak before;
        const char* played;
        DailyGame::Streak after;
    };
    // The day after the last one adds 1, the same day adds nothing, and a gap starts again at 1. A
    // day before the last one changes neither field, so turning the clock back cannot lose the
    // streak. A count of 0 becomes 1 even on the same day. At 2147483647 the count stays put
    // instead of overflowing, but the day still moves on.
    const Row rows[] = {
        {"the first daily game", {}, "2027-01-01", {1, D("2027-01-01")}},
        {"the next day", {1, D("2027-01-01")}, "2027-01-02", {2, D("2027-01-02")}},
        {"across a month and a year", {7, D("2027-12-31")}, "2028-01-01", {8, D("2028-01-01")}},
        {"twice a day", {3, D("2027-01-05")}, "2027-01-05", {3, D("2027-01-05")}},
        {"a day skipped", {3, D("2027-01-05")}, "2027-01-07", {1, D("2027-01-07")}},
        {"a year skipped", {30, D("2027-01-05")}, "2028-01-05", {1, D("2028-01-05")}},
        {"the clock back a day", {3, D("2027-01-05")}, "2027-01-04", {3, D("2027-01-05")}},
        {"the clock back a year", {3, D("2027-01-05")}, "2026-01-05", {3, D("2027-01-05")}},
        {"a refused count, that day again", {0, D("2027-01-05")}, "2027-01-05", {1, D("2027-01-05")}},
        {"at the top of the count",
         {2147483647, D("2027-01-05")},
         "2027-01-06",
         {2147483647, D("2027-01-06")}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DailyGame::NextStreak(row.before, D(row.played)), row.after) << row.what;
}

class DailyGameplay : public GameFixture {
protected:
    // The log outlives a single test, so lines left by an earlier one could otherwise satisfy a
    // Contains check.
    void SetUp() override { engine::Log::Clear(); }
    // The clock is reached through the session, so StartGame has to come first.
    void StartOn(const char* date) {
        StartGame(5);
        session->StandClockAt(D(date));
    }
    // Offered blocks as (type, numbers).
    std::vector<std::pair<int, std::vector<int>>> Offer() {
        std::vector<std::pair<int, std::vector<int>>> offer;
        // Slots and cells keep their order, so two offers are equal only if each slot has the same
        // type and the same numbers in the same places.
        for (BlockCtrl* block : Battle().OfferedBlocks()) {
            std::vector<int> numbers;
            for (CellCtrl* cell : block->Cells())
                numbers.push_back(cell->Number());
            offer.emplace_back(static_cast<int>(block->Type()), numbers);
        }
        return offer;
    }
    // Returns void because gtest's ASSERT macros need that; a failed one leaves this helper, not
    // the calling test.
    void EnterDaily() {
        ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
        Seconds(1);
        ASSERT_TRUE(Click("menuPause", "OnClickDaily"));
        Frames(3);
        ASSERT_TRUE(Battle().IsDailyGame());
        UntilWaitingInput();
    }
    // Sets the state and calls GameOver directly, so no board has to be filled until nothing fits.
    // The five seconds let the result screen appear.
    void EndGame() {
        Battle().Arrange({.state = GameState::GameOver});
        Battle().GameOver();
        Seconds(5);
        ASSERT_TRUE(MenuCtrl::Instance()->menuGameOver->gameObject().ActiveSelf());
    }
};

TEST_F(DailyGameplay, TheDateAloneDealsTheBlocks) {
    // Two runs of other seeds and other histories deal the same first blocks on the same date.
    StartOn("2027-03-14");
    // This move gives the first run a history; the second run has another seed and makes no move
    // before it enters the daily game.
    DragBlockTo(1, {2, 2});
    UntilWaitingInput();
    EnterDaily();
    const auto first = Offer();
    EXPECT_EQ(Battle().DailyDate(), "2027-03-14");

    StartGame(99);
    session->StandClockAt(D("2027-03-14"));
    EnterDaily();
    EXPECT_EQ(Offer(), first);

    // And a restart of the daily game deals them again.
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    Seconds(1);
    ASSERT_TRUE(Click("menuPause", "OnClickRestart"));
    Frames(3);
    UntilWaitingInput();
    ASSERT_TRUE(Battle().IsDailyGame());
    EXPECT_EQ(Offer(), first);
}

TEST_F(DailyGameplay, TheNormalGameIsStoredAsItWasAndGoesOnAfterwards) {
    preferences.SetString(Setting::KeyRecord, "5000");
    preferences.SetInt(Setting::KeyCoin, 10);
    StartOn("2027-01-01");
    // A game in progress, resumed from the background once: nothing is stored while it plays.
    PutCell({2, 1}, 1);
    PutCell({2, 3}, 1);
    OfferBlock(0, {1});
    DragBlockTo(0, {2, 2});
    UntilWaitingInput();
    // A pause stores the game and the resume clears it again, so whatever is stored after
    // EnterDaily was put there by entering the daily game.
    Engine().SendAppPause(true);
    Engine().SendAppPause(false);
    const std::vector<std::array<int, 3>> board = BoardCells();
    const std::int64_t score = Score();
    const int playCount = Setting::GetPlayCount();
    ASSERT_GT(score, 0);

    EnterDaily();
    const std::string stored = Setting::GetSavedGameData();
    EXPECT_FALSE(stored.empty()) << "the normal game is stored as a pause stores it";
    EXPECT_TRUE(BoardCells().empty());
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->recordTxt->GetText(), "0") << "the daily game's own best";

    // Points past the daily best, the background and back, and the end of the daily game.
    PutCell({0, 0}, 3);
    PutCell({0, 2}, 3);
    OfferBlock(1, {3});
    // The 3 lands between two 3s, so the move scores and the daily best of 0 is beaten.
    DragBlockTo(1, {0, 1});
    UntilWaitingInput();
    const std::int64_t dailyScore = Score();
    ASSERT_GT(dailyScore, 0);
    Engine().SendAppPause(true);
    EXPECT_EQ(Setting::GetSavedGameData(), stored) << "the daily game is not stored";
    Engine().SendAppPause(false);
    // Unlike the resume of the normal game above, this one must leave the stored text in place, or
    // there would be no game to go back to.
    EXPECT_EQ(Setting::GetSavedGameData(), stored);
    EndGame();
    const MenuGameOverCtrl& result = *MenuCtrl::Instance()->menuGameOver;
    EXPECT_EQ(result.titleTxt->GetText(), "Daily game");
    EXPECT_EQ(result.recordTxt->GetText(), std::to_string(dailyScore));
    EXPECT_TRUE(result.streak->ActiveSelf());
    EXPECT_EQ(result.streakTxt->GetText(), "1-day streak");
    EXPECT_EQ(result.dailyTxt->GetText(), "Back to game");
    EXPECT_EQ(DailyGame::GetBest(), dailyScore);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(DailyGame::GetStreak(), (DailyGame::Streak{1, D("2027-01-01")}));
    EXPECT_GT(Setting::GetCoin(), 10) << "the daily game pays its bonus into the one wallet";
    EXPECT_EQ(Setting::GetRecord(), 5000);
    EXPECT_EQ(Setting::GetSavedGameData(), stored);
    EXPECT_EQ(Setting::GetPlayCount(), playCount);
    EXPECT_FALSE(MenuCtrl::Instance()->menuRate->gameObject().ActiveSelf());
    EXPECT_EQ(preferences.GetInt(Setting::FirebaseUtil_KeyPlayCounter, 0), 0) << "no score record is sent";

    ASSERT_TRUE(Click("menuGameOver", "OnTouchBtnDaily"));
    Frames(3);
    UntilWaitingInput();
    EXPECT_FALSE(Battle().IsDailyGame());
    EXPECT_EQ(BoardCells(), board);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(Setting::GetPlayCount(), playCount) << "the same play goes on";
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->recordTxt->GetText(), "5000");
}

TEST_F(DailyGameplay, BadStoredStreaksAreRefusedWithALogLine) {
    struct Row {
        const char* what;
        // At most one of count and countText is set in a row. Both go to the same key, so
        // countText stands for a stored value of the wrong type.
        std::optional<int> count;
        std::optional<const char*> countText;
        std::optional<const char*> lastDate;
        const char* logged;
    };
    const Row rows[] = {
        {"a negative count", -3, {}, "2027-01-01", "not a count of days"},
        {"a count that is text", {}, "five", "2027-01-01", "not a count of days"},
        {"a day that is no day", 4, {}, "2027-02-30", "\"2027-02-30\" is not a date"},
        {"a day in another form", 4, {}, "1/1/2027", "\"1/1/2027\" is not a date"},
        {"a count without a day", 4, {}, {}, "\"\" is not a date"},
    };
    for (const Row& row : rows) {
        engine::Log::Clear();
        // The daily game of the previous row stored a good streak, which would hide what this row
        // leaves out.
        preferences.DeleteKey(Setting::DailyGame_KeyStreak);
        preferences.DeleteKey(Setting::DailyGame_KeyLastDate);
        if (row.count)
            preferences.SetInt(Setting::DailyGame_KeyStreak, *row.count);
        if (row.countText)
            preferences.SetString(Setting::DailyGame_KeyStreak, *row.countText);
        if (row.lastDate)
            preferences.SetString(Setting::DailyGame_KeyLastDate, *row.lastDate);
        StartOn("2027-01-02");
        // One bad half refuses the whole streak: the first row has a good date, yet the day is
        // dropped along with the count.
        EXPECT_EQ(DailyGame::GetStreak(), DailyGame::Streak{}) << row.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, row.logged)) << row.what;
        // The next daily game starts a streak of its own.
        EnterDaily();
        EndGame();
        EXPECT_EQ(DailyGame::GetStreak(), (DailyGame::Streak{1, D("2027-01-02")})) << row.what;
    }

    engine::Log::Clear();
    // The text begins with digits, so a parser that stopped at the first bad character would give
    // 12. The whole text has to be a number, otherwise the best is 0.
    preferences.SetString(Setting::DailyGame_KeyBest, "12x");
    EXPECT_EQ(DailyGame::GetBest(), 0);
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Warning, "daily best score \"12x\" is not a decimal"));
}

}  // namespace
