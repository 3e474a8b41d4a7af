// The end of a game on the real battle scene: the game-over test as tables of positions, the board's
// row-by-row animation, the continue explosion, the continue dialog's and the game-over screen's
// timelines at their times, and the bonus, count-up and coin-flight arithmetic.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/ui/Graphic.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/MathUtil.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

// The comparison is exact, so a cell still part-way to its death colour counts as alive.
bool LooksDead(const CellCtrl* cell) {
    return cell->spriteRendererAbove->GetColor() == cell->deathColorAbove;
}

// Base of all the fixtures here. Tests build a position with the helpers and end the move by hand
// instead of dragging blocks, so each one starts from a known board.
class GameOver : public GameFixture {
protected:
    void SetUp() override {
        // Only the echo is off: lines are still recorded, and the first game-over test searches
        // them.
        engine::Log::SetEcho(false);
        // Past the tutorial and the beginner games.
        preferences.SetInt(Setting::KeyPlayCount, 5);
        StartGame(4);
    }
    MenuCtrl& Menus() { return *MenuCtrl::Instance(); }
    // Every slot but the listed ones holds a cell, numbered so that no two neighbours are equal.
    void FillAllBut(const std::vector<Coor>& empty) {
        // Even rows get the numbers 1 to 3 and odd rows 3 to 5, and the number changes from one
        // column to the next. Slot (2, 2) gets 1 + (2 + 4) % 3 + 0 = 1 and slot (1, 0) gets 1 + (0
        // + 2) % 3 + 2 = 5. Listed slots are skipped, not emptied, so the call needs a board where
        // they are free already.
        for (Coor c : BattleCtrl::AllSlots())
            if (std::find(empty.begin(), empty.end(), c) == empty.end())
                PutCell(c, 1 + (c.Col + 2 * c.Row + (c.Row >= 2 ? c.Row - 2 : 0)) % 3 + 2 * (c.Row % 2));
    }
    // Sets the state before the check, so that the check begins from waiting for input whatever
    // the setup did.
    void EndOfAMove() {
        Battle().Arrange({.state = GameState::WaittingInput});
        Battle().CheckAndProcessGameOver();
    }
    // The stored counter stands in for the log of finished games. A key that was never written
    // reads as 0.
    std::int32_t RecordsLogged() { return preferences.GetInt(Setting::FirebaseUtil_KeyPlayCounter, 0); }
};

TEST_F(GameOver, TheTestNeedsOneFreeSlotForAOneAndTwoNeighbouringOnesForATwo) {
    // One position: the free slots, the numbers in both offered blocks, and whether the game is
    // over. One block that fits is enough to go on, so the second and third rows each give a
    // single cell to a different block.
    struct Case {
        std::vector<Coor> empty;
        std::vector<int> block0, block1;
        bool over;
    };
    // The row with (0, 0) and (4, 2) matters most: two slots are free, but they lie at opposite
    // corners, so counting free slots instead of looking for neighbours would give the wrong
    // answer.
    const Case cases[] = {
        {{{2, 2}}, {1, 2}, {3, 4}, true},
        {{{2, 2}}, {1}, {3, 4}, false},
        {{{2, 2}}, {1, 2}, {3}, false},
        {{{0, 0}}, {5, 6}, {6, 5}, true},
        // Two neighbours in every direction, whatever the turn of the block.
        {{{2, 2}, {2, 3}}, {1, 2}, {3, 4}, false},
        {{{2, 2}, {3, 2}}, {1, 2}, {3, 4}, false},
        {{{2, 2}, {1, 1}}, {1, 2}, {3, 4}, false},
        {{{0, 0}, {4, 2}}, {1, 2}, {3, 4}, true},
        {{}, {1}, {2}, true},
    };
    for (const Case& c : cases) {
        // A new game for every row, because FillAllBut would leave the cells of the row before in
        // the slots that should be free.
        StartGame(4);
        FillAllBut(c.empty);
        OfferBlock(0, c.block0);
        OfferBlock(1, c.block1);
        // The message prints -1 for the row without a free slot, where there is no first element
        // to read.
        EXPECT_EQ(Battle().IsGameOver(), c.over)
            << "empty slots: " << c.empty.size() << ", first at " << (c.empty.empty() ? -1 : c.empty[0].Row);
    }
}

// Both blocks have two cells and the one free slot is a corner, so nothing fits. The continue is
// still unused here, which is what leads to the dialog instead of the end.
TEST_F(GameOver, TheFirstGameOverOffersTheContinueAndLogsNothingYet) {
    FillAllBut({{0, 0}});
    OfferBlock(0, {1, 2});
    OfferBlock(1, {3, 4});
    EndOfAMove();
    EXPECT_EQ(Battle().GetCurGameState(), GameState::GameOver);
    EXPECT_TRUE(Menus().menuContinue->gameObject().ActiveSelf());
    EXPECT_FALSE(Menus().menuGameOver->gameObject().ActiveSelf());
    // The player may still go on from the dialog, so the game must not be counted as finished yet.
    EXPECT_EQ(RecordsLogged(), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "GameOver"));
}

TEST_F(GameOver, AfterTheContinueTheAnimationRunsRowByRowAndTheScreenOpensAt295) {
    // With the continue marked as used, the same check skips the dialog and ends the game.
    Battle().Arrange({.didUseContinue = true});
    // The hole is in column 2, so column 0 is filled in every row and the loop below can probe one
    // cell per row.
    FillAllBut({{4, 2}});
    OfferBlock(0, {1, 2});
    OfferBlock(1, {3, 4});
    EndOfAMove();
    // The record leaves at once.
    EXPECT_EQ(RecordsLogged(), 1);
    EXPECT_FALSE(Menus().menuContinue->gameObject().ActiveSelf());
    // The offered block changes colour in the first frame, ahead of the first board row at 0.5 s.
    Frames(1);
    for (CellCtrl* cell : Battle().OfferedBlocks()[0]->Cells())
        EXPECT_TRUE(LooksDead(cell));
    EXPECT_FALSE(LooksDead(Battle().CellAt({0, 0})));
    // Row r changes at 0.5 + 0.25 r; time runs frame by frame from the sequence's first frame.
    double now = 1 / 60.0;
    // Steps whole frames up to time t and stops less than one frame, 0.0167 s, past it. The 1e-9
    // keeps rounding in the sum from costing an extra frame.
    const auto until = [&](double t) {
        while (now < t - 1e-9) {
            Frames(1);
            now += 1 / 60.0;
        }
    };
    for (int row = 0; row < 5; ++row) {
        const double at = 0.5 + 0.25 * row;
        // The margin of 0.02 s is wider than one frame, so the first probe cannot slip past the
        // change. For row 2 the change is at 1.0: until(0.98) stops at 59 frames, 0.983 s, and
        // until(1.02) at 62 frames, 1.033 s.
        until(at - 0.02);
        EXPECT_FALSE(LooksDead(Battle().CellAt({row, 0}))) << row;
        until(at + 0.02);
        EXPECT_TRUE(LooksDead(Battle().CellAt({row, 0}))) << row;
    }
    // The two probes stand at 176 frames, 2.933 s, and 179 frames, 2.983 s, on either side of
    // 2.95.
    until(2.93);
    EXPECT_FALSE(Menus().menuGameOver->gameObject().ActiveSelf());
    until(2.97);
    EXPECT_TRUE(Menus().menuGameOver->gameObject().ActiveSelf());
}

TEST_F(GameOver, AContinueClearsAnInnerHexagonWithoutScoreAndPlayResumesAfterTheExplosion) {
    // Six games started with different arguments, so that the checks do not hang on one choice of
    // centre.
    for (int round = 0; round < 6; ++round) {
        StartGame(10 + round);
        FillAllBut({});
        const std::int64_t score = Score();
        // Continue is called from the game-over state, the one the dialog leaves the battle in.
        Battle().Arrange({.state = GameState::GameOver});
        Battle().Continue();
        EXPECT_TRUE(Battle().DidUseContinue());
        // The explosion's end is caught between 1.0 s and 1.1 s. Until then the state has to stay
        // at game over.
        Seconds(1.0);
        EXPECT_EQ(Battle().GetCurGameState(), GameState::GameOver) << "the explosion is still running";
        Seconds(0.1);
        EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
        EXPECT_EQ(Score(), score);
        const auto cells = BoardCells();
        // The full board has 19 slots and the explosion takes a centre and its six neighbours: 19
        // - 7 = 12.
        ASSERT_EQ(cells.size(), 12u);
        std::vector<Coor> cleared;
        for (Coor c : BattleCtrl::AllSlots())
            if (!Battle().CellAt(c))
                cleared.push_back(c);
        // The centre is the one cleared slot whose six neighbours were all cleared as well.
        int centres = 0;
        // A slot on the ring touches only the centre and two others of the ring, so it has
        // neighbours that still hold cells and is not counted. The validity condition rejects a
        // centre with a neighbour off the board.
        for (Coor c : cleared) {
            const auto n = BattleCtrl::GetNeighbourCoors(c);
            centres += std::all_of(n.begin(), n.end(),
                                   [&](Coor x) { return !Battle().CellAt(x) && x.IsValid(5, 5); });
        }
        EXPECT_EQ(centres, 1);
        // Seven joined free slots have room for a block of one or two cells.
        EXPECT_FALSE(Battle().IsGameOver());
    }
}

TEST_F(GameOver, TheContinueCentreIsOneOfTheSevenInnerSlots) {
    // These are the slots with all six neighbours on the board; around any other, the explosion
    // would clear fewer than seven.
    const std::vector<Coor> inner = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}};
    std::vector<Coor> seen;
    // If the draws are even, the chance that 200 of them miss one of the seven slots is below one
    // in a trillion.
    for (int i = 0; i < 200; ++i) {
        const Coor c = Battle().GetCoorForContinueExplode();
        ASSERT_NE(std::find(inner.begin(), inner.end(), c), inner.end()) << c.Row << "," << c.Col;
        if (std::find(seen.begin(), seen.end(), c) == seen.end())
            seen.push_back(c);
    }
    EXPECT_EQ(seen.size(), inner.size());
}

// Every test starts with the dialog just opened, so the times in the tests add up from that
// moment.
class ContinueDialog : public GameOver {
protected:
    void SetUp() override {
        GameOver::SetUp();
        FillAllBut({{0, 0}});
        OfferBlock(0, {1, 2});
        OfferBlock(1, {3, 4});
        EndOfAMove();
    }
    MenuContinueCtrl& Dialog() { return *Menus().menuContinue; }
    // The dial is shown and hidden through the parent of its image, so the image's own flag would
    // not tell.
    bool TimerShown() { return Dialog().filledTimerImage->gameObject().Parent()->ActiveSelf(); }
};

TEST_F(ContinueDialog, TheDialShowsAt166AndTheCloseButtonAt246) {
    // The four probes fall at 1.63, 1.69, 2.43 and 2.48 s, close around 1.66 and 2.46.
    Seconds(1.63);
    EXPECT_FALSE(TimerShown());
    Seconds(0.06);
    EXPECT_TRUE(TimerShown());
    EXPECT_GT(Dialog().filledTimerImage->FillAmount(), 0.99f);
    Seconds(0.74);
    EXPECT_FALSE(Dialog().closeBtn->ActiveSelf());
    Seconds(0.05);
    EXPECT_TRUE(Dialog().closeBtn->ActiveSelf());
}

TEST_F(ContinueDialog, WithoutAVideoTheCountdownEndsTheGameAt1166) {
    // The dial runs for ten seconds from 1.66, so five of them are gone at 6.66 and the fill is
    // one half.
    Seconds(6.66);
    EXPECT_NEAR(Dialog().filledTimerImage->FillAmount(), 0.5f, 0.01f);
    // Now at 11.51 s, with about 0.015 of the dial left; the next step, to 11.71, passes the end
    // at 11.66.
    Seconds(4.85);
    EXPECT_EQ(RecordsLogged(), 0);
    EXPECT_GT(Dialog().filledTimerImage->FillAmount(), 0.f);
    Seconds(0.2);
    EXPECT_EQ(RecordsLogged(), 1);
    EXPECT_EQ(Dialog().filledTimerImage->FillAmount(), 0.f);
    Seconds(0.7);
    EXPECT_FALSE(Dialog().gameObject().ActiveSelf());
    // The board's animation needs 2.95 s before the screen opens, so this wait takes the clock
    // beyond both.
    Seconds(3);
    EXPECT_TRUE(Menus().menuGameOver->gameObject().ActiveSelf());
    EXPECT_EQ(RecordsLogged(), 1) << "the game ends once";
}

TEST_F(ContinueDialog, TheVideoButtonWithoutAVideoShowsTheNoticeAndTheCountdownGoesOn) {
    // The mode comes first, so that a load begun after the leftover video closes cannot supply
    // another.
    session->Ads().SetMode(engine::SimulatedRewardedVideo::Mode::None);
    // A video loaded at the start of the battle is used up first.
    if (AdCtrl::Instance()->IsRewardedVideoAvaiable()) {
        AdCtrl::Instance()->ShowRewardVideo(false);
        session->Ads().Close();
    }
    Seconds(3);
    Dialog().OnTouchBtn_WatchAds();
    EXPECT_TRUE(Dialog().noAdsToShow->ActiveSelf());
    // The button stays, so the player can try again while the dial runs.
    EXPECT_TRUE(Dialog().reviveBtn->ActiveSelf());
    const float before = Dialog().filledTimerImage->FillAmount();
    Seconds(1);
    EXPECT_LT(Dialog().filledTimerImage->FillAmount(), before);
}

TEST_F(ContinueDialog, AWatchedVideoContinuesOnceAndTheCloseButtonEndsAtOnce) {
    Seconds(3);
    ASSERT_TRUE(AdCtrl::Instance()->IsRewardedVideoAvaiable());
    Dialog().OnTouchBtn_WatchAds();
    EXPECT_TRUE(session->Ads().IsShowing());
    EXPECT_TRUE(Dialog().waitingImg->ActiveSelf());
    EXPECT_FALSE(TimerShown());
    // The fill is kept to compare for exact equality after two seconds of video.
    const float stood = Dialog().filledTimerImage->FillAmount();
    Seconds(2);
    EXPECT_EQ(Dialog().filledTimerImage->FillAmount(), stood) << "the countdown stands still";
    // The video has now run for 3.1 s, which is past its end, and its reward has triggered the
    // continue.
    Seconds(1.1);
    EXPECT_TRUE(Battle().DidUseContinue());
    // The reload after a continue video.
    EXPECT_TRUE(session->Ads().IsLoading());
    // Longer than the explosion, which is over 1.1 s after the continue.
    Seconds(1.2);
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
    EXPECT_FALSE(Dialog().gameObject().ActiveSelf());
    EXPECT_EQ(RecordsLogged(), 0);
    // The setup leaves (0, 0) free, so 18 cells stand and 18 - 7 = 11 remain. This needs a centre
    // other than (1, 1), whose ring takes in the free corner and would clear only six cells.
    EXPECT_EQ(BoardCells().size(), 11u);
}

TEST_F(ContinueDialog, ClosingEndsTheGameAndALateRewardChangesNothing) {
    Seconds(3);
    Dialog().OnTouchBtn_WatchAds();
    // Pressed while the video is still showing, so the reward arrives after the game has ended.
    Dialog().OnTouchBtn_Close();
    EXPECT_EQ(RecordsLogged(), 1);
    session->Ads().Finish();
    Seconds(0.3);
    EXPECT_FALSE(Battle().DidUseContinue());
    // The clock passes 11.66 s, where the countdown would have ended the game, so a timer still
    // running would show as a second record.
    Seconds(12);
    EXPECT_EQ(RecordsLogged(), 1);
    EXPECT_TRUE(Menus().menuGameOver->gameObject().ActiveSelf());
}

TEST(GameOverScreen, TheBonusIsAHundredthOfTheScoreBetweenOneAndFiftyPlusUpToTwo) {
    engine::Random random(9);
    // Held in a variable so that the binding lives through all the draws below.
    const auto binding = MathUtil::UseRandom(random);
    struct Case {
        std::int32_t score;
        int low;
    };
    // Whole hundreds count: 199 gives 1, 250 gives 2 and 4999 gives 49. Zero and negative scores
    // are raised to 1, and the largest score is held at 50.
    for (const Case& c : {Case{0, 1}, Case{199, 1}, Case{250, 2}, Case{4999, 49}, Case{5000, 50},
                          Case{2000000000, 50}, Case{-500, 1}}) {
        std::vector<int> extra;
        for (int i = 0; i < 60; ++i) {
            const int bonus = MenuGameOverCtrl::CalcBonusCoin(c.score);
            ASSERT_GE(bonus, c.low) << c.score;
            ASSERT_LE(bonus, c.low + 2) << c.score;
            if (std::find(extra.begin(), extra.end(), bonus - c.low) == extra.end())
                extra.push_back(bonus - c.low);
        }
        // All three extras, 0, 1 and 2, must turn up within 60 draws. The generator starts from a
        // fixed value, so the result is the same in each run.
        EXPECT_EQ(extra.size(), 3u) << c.score;
    }
}

// Opens the game-over screen directly, without playing through the board's animation, so times
// count from Show.
class Screen : public GameOver {
protected:
    void Open(std::int64_t score, bool record) {
        // A known balance before Show, because Show pays the bonus and the tests measure it
        // against 100. The score and the record flag must also be in the battle menu by then.
        preferences.SetInt(Setting::KeyCoin, 100);
        Menus().menuBattle->scoreVal = score;
        Menus().menuBattle->didGetNewRecord = record;
        Menus().menuGameOver->Show();
    }
    MenuGameOverCtrl& Over() { return *Menus().menuGameOver; }
};

TEST_F(Screen, TheCountUpShowsTenStepsThenTheScore) {
    struct Case {
        std::int64_t score;
        std::vector<std::string> steps;
    };
    // Each step adds a tenth of the score, rounded down: 1234 gives 123, and ten steps reach 1230,
    // so a last change must set the exact score. For 7 the tenth is 0, and the text stays at 0
    // until then.
    for (const Case& c :
         {Case{1234, {"123", "246", "369", "492", "615", "738", "861", "984", "1107", "1230"}},
          Case{7, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}}) {
        StartGame(4);
        Open(c.score, false);
        const int coins = Setting::GetCoin();
        EXPECT_GE(coins, 101);
        EXPECT_EQ(Over().coinTxt->GetText(), std::to_string(coins)) << "the bonus is paid at once";
        EXPECT_EQ(Over().bonusCoinTxt->GetText(), "+" + std::to_string(coins - 100));
        EXPECT_EQ(Over().scoreTxt->GetText(), "0");
        Seconds(0.98);
        EXPECT_EQ(Over().scoreTxt->GetText(), "0");
        // Step k shows at 1.0 + 0.08 k.
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            // The first wait lands at 1.02 s and each later one 0.08 s on, so every probe is 0.02
            // s behind its step.
            Seconds(k == 0 ? 0.04 : 0.08);
            EXPECT_EQ(Over().scoreTxt->GetText(), c.steps[k]) << c.score << " step " << k;
        }
        // At 1.82 s, just after the final change at 1.0 + 0.08 * 10 = 1.8.
        Seconds(0.08);
        EXPECT_EQ(Over().scoreTxt->GetText(), std::to_string(c.score));
        EXPECT_EQ(Over().rightLeaf->transform().LocalScale().x, 0.f) << "no record, no laurels";
    }
}

TEST_F(Screen, ARecordGrowsTheLaurelsAndTheLight) {
    Open(500, true);
    // Just after the count-up ends at 1.8 s, when the growth has begun but not finished.
    Seconds(1.85);
    EXPECT_GT(Over().rightLeaf->transform().LocalScale().x, 0.f);
    Seconds(1.5);
    EXPECT_NEAR(Over().rightLeaf->transform().LocalScale().x, 1.f, 1e-4f);
    // The left leaf is the right one mirrored, so it grows towards -1.
    EXPECT_NEAR(Over().leftLeaf->transform().LocalScale().x, -1.f, 1e-4f);
    EXPECT_NEAR(Over().lightImg->Alpha(), 1.f, 1e-4f);
    EXPECT_NEAR(Over().lightImg->gameObject().transform().LocalScale().y, 1.f, 1e-4f);
}

TEST_F(Screen, TheVideoCoinsArriveInStepsAndThePaymentIsStoredAtOnce) {
    Seconds(1);  // the video of the battle's start has loaded
    Open(300, false);
    ASSERT_TRUE(Over().rewardBtnContainer->ActiveSelf());
    const int old = Setting::GetCoin();
    Over().OnTouchBtnReward();
    EXPECT_TRUE(Over().rewardWaitting->ActiveSelf());
    ASSERT_TRUE(session->Ads().Finish());
    // The balance jumps by the full 50 here, while the text on the screen follows only as the
    // coins land.
    EXPECT_EQ(Setting::GetCoin(), old + 50);
    EXPECT_FALSE(Over().rewardBtnContainer->ActiveSelf());
    EXPECT_FALSE(session->Ads().IsLoading()) << "no reload after the game-over video";
    ASSERT_EQ(Over().animCoins->ChildCount(), 10u);
    std::vector<std::string> shown;
    // A hundred frames are about 1.7 s, enough for all ten coins. Only changes of the text are
    // kept, so the list shows each value once and in order.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != Over().coinTxt->GetText())
            shown.push_back(Over().coinTxt->GetText());
    }
    // The old balance must be seen first, then ten rises of 5, from old + 5 to old + 50. A jump or
    // a skipped step breaks the comparison.
    std::vector<std::string> expected{std::to_string(old)};
    for (int i = 1; i <= 10; ++i)
        expected.push_back(std::to_string(old + (i == 10 ? 50 : 5 * i)));
    EXPECT_EQ(shown, expected);
}

TEST_F(Screen, WithoutAVideoTheOfferIsHidden) {
    // As in the dialog's test, the source is shut off first and the video that may have loaded
    // already is then used up.
    session->Ads().SetMode(engine::SimulatedRewardedVideo::Mode::None);
    if (AdCtrl::Instance()->IsRewardedVideoAvaiable()) {
        AdCtrl::Instance()->ShowRewardVideo(false);
        session->Ads().Close();
    }
    Open(300, false);
    EXPECT_FALSE(Over().rewardBtnContainer->ActiveSelf());
}

}  // namespace
