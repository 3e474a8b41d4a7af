// The two coin items played through the header's buttons and the pointer: arming the hammer, choosing
// or missing a cell, the shop when coins are short, the shuffle of both offered blocks, and prices that
// double per use.
#include <gtest/gtest.h>

#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "tests/support/GameFixture.h"

using namespace hexfuse;
using hexfuse::testing::GameFixture;

namespace {

using Cells = std::vector<std::array<int, 3>>;

// The helpers are public so that the lambdas in the hammer's table can call them through an Items
// reference.
class Items : public GameFixture {
public:
    // Writes the preferences before the start, because the game reads them there. The saved game
    // is blanked, so each call begins a new game with both prices at 100 and nothing left of the
    // case before.
    void StartWith(int coins) {
        preferences.SetInt("Setting_KeyPlayCount", 5);
        preferences.SetInt("Setting_KeyCoin", coins);
        preferences.SetString("Setting_KeySavedGameData", "");
        StartGame();
    }
    // Reads the stored balance, not the header's text, so a test can check the two against each
    // other.
    int Coins() { return preferences.GetInt("Setting_KeyCoin", 0); }
    bool ShopShown() { return MenuCtrl::Instance()->menuShop->gameObject().ActiveSelf(); }
    void Tap(engine::Vec3 world) {
        Down(world);
        Up();
    }
    void ClickRemove() {
        ASSERT_TRUE(Click("battle", "OnClickRemove"));
        Frames(1);  // the selection mode starts a frame after the press
    }
};

TEST_F(Items, TheHammer) {
    // Each entry is row, column, number, in the order in which BoardCells lists them. The same
    // list is the starting board and the expected one wherever the hammer must change nothing.
    const Cells board = {{2, 1, 3}, {2, 3, 1}};
    // A row gives the coins at the start and the action, then the coins, board and hammer price it
    // should leave, and whether the shop opens.
    struct Case {
        const char* what;
        int coins;
        std::function<void(Items&)> act;
        int coinsAfter;
        Cells boardAfter;
        int priceAfter;
        bool shop;
    };
    const engine::Vec3 cell21 = BattleCtrl::GetCellPos(2, 1);
    const std::vector<Case> cases = {
        {"a tap on a cell removes it and doubles the price",
         300,
         [&](Items& t) {
             // 300 - 100 = 200 coins are left, and the price goes from 100 to 200.
             t.ClickRemove();
             t.Tap(cell21);
         },
         200,
         {{2, 3, 1}},
         200,
         false},
        {"coins equal to the price are enough",
         100,
         [&](Items& t) {
             // The limit case: 100 - 100 = 0, so the test for enough coins must accept equality.
             t.ClickRemove();
             t.Tap(cell21);
         },
         0,
         {{2, 3, 1}},
         200,
         false},
        {"one coin short opens the shop and changes nothing else", 99, [](Items& t) { t.ClickRemove(); }, 99,
         board, 100, true},
        {"a tap on an empty slot disarms without charge", 300,
         [](Items& t) {
             t.ClickRemove();
             // Slot (2, 2) lies between the two cells of the board and is empty, so the tap hits
             // the board but no cell.
             t.Tap(BattleCtrl::GetCellPos(2, 2));
         },
         300, board, 100, false},
        {"a tap beside the board disarms without charge", 300,
         [](Items& t) {
             t.ClickRemove();
             // A point outside every slot, which must disarm just as an empty slot does.
             t.Tap({7.5f, -3, 0});
         },
         300, board, 100, false},
        {"the button pressed again disarms without charge", 300,
         [](Items& t) {
             t.ClickRemove();
             t.ClickRemove();
         },
         300, board, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(c.coins);
        for (const auto& cell : board)
            PutCell({cell[0], cell[1]}, cell[2]);
        c.act(*this);
        // Lets the removal and the fading of the markers finish before the board and the markers
        // are read.
        Seconds(0.5);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(BoardCells(), c.boardAfter);
        EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), c.priceAfter);
        EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100) << "the other item's price stays";
        EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceRemoveCellTxt->GetText(),
                  std::to_string(c.priceAfter));
        EXPECT_EQ(MenuCtrl::Instance()->menuBattle->coinTxt->GetText(), std::to_string(c.coinsAfter));
        EXPECT_EQ(ShopShown(), c.shop);
        // Every row ends waiting for input, also the one that opened the shop: the hammer must not
        // stay armed.
        EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
        for (const auto& cell : BoardCells())
            EXPECT_FLOAT_EQ(Battle().CellAt({cell[0], cell[1]})->removeSpriteRenderer->Alpha(), 0)
                << "no marker is left pulsing";
    }
}

TEST_F(Items, ArmedEveryCellPulsesAndOnlyATapOutsideTheUiCounts) {
    StartWith(300);
    // Two cells at opposite corners, so that a marker missing at either end of the board would
    // show.
    PutCell({0, 0}, 1);
    PutCell({4, 2}, 8);
    ClickRemove();
    ASSERT_EQ(Battle().GetCurGameState(), GameState::UsingItem);
    // The pulse starts from nothing, so it needs some time before the markers can be seen.
    Seconds(0.35);
    for (Coor c : {Coor{0, 0}, Coor{4, 2}})
        EXPECT_GT(Battle().CellAt(c)->removeSpriteRenderer->Alpha(), 0.1f) << c.ToString();
    // The pause button is a UI widget: the armed hammer ignores the tap, and the header's pause waits.
    ASSERT_TRUE(Click("menuBattle", "OnClickPause"));
    EXPECT_EQ(Battle().GetCurGameState(), GameState::UsingItem);
    EXPECT_FALSE(MenuCtrl::Instance()->menuPause->gameObject().ActiveSelf());
    // No block can be picked up while armed: the press on a block disarms instead.
    DragBlockTo(0, {2, 2});
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput);
    EXPECT_EQ(BoardCells(), (Cells{{0, 0, 1}, {4, 2, 8}}));
    EXPECT_EQ(Coins(), 300);
}

TEST_F(Items, NothingHappensOnAnEmptyBoardOrDuringAMove) {
    StartWith(300);
    // With no cell on the board the hammer would have no target, so it does not arm even though
    // the coins suffice.
    ClickRemove();
    EXPECT_EQ(Battle().GetCurGameState(), GameState::WaittingInput) << "no cell to choose";
    // The dragged 1 lands between two others, and the three merge into a single 2 at (2, 2), which
    // gives the test a move long enough to tap into.
    PutCell({2, 1}, 1);
    PutCell({2, 3}, 1);
    OfferBlock(0, {1});
    DragBlockTo(0, {2, 2});
    // Must hold before the taps, or they would fall outside the move and test nothing.
    ASSERT_EQ(Battle().GetCurGameState(), GameState::ProcessingInput);
    // Both taps, and both zoom buttons' reports 0.3 s later, fall within the 0.59 s of the merge.
    ASSERT_NE(TapButton("battle", "OnClickRemove"), nullptr);
    ASSERT_NE(TapButton("battle", "OnClickChange"), nullptr);
    UntilWaitingInput();
    EXPECT_EQ(BoardCells(), (Cells{{2, 2, 2}})) << "the move ran to its end undisturbed";
    // The balance and both prices are as before, so the taps were dropped and not saved up for the
    // end of the move.
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 100);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100);
}

TEST_F(Items, TheShuffle) {
    struct Case {
        int coins;
        bool replaced;
    };
    // Well above the price, exactly the price, and one coin short.
    for (const Case& c : {Case{300, true}, Case{100, true}, Case{99, false}}) {
        SCOPED_TRACE(c.coins);
        StartWith(c.coins);
        // Numbers the generator cannot draw yet (it draws up to the biggest number, 2).
        OfferBlock(0, {5});
        // Every number on offer is above 2, so a cell of 2 or less can only come from a new draw.
        OfferBlock(1, {6, 7});
        ASSERT_TRUE(Click("battle", "OnClickChange"));
        Seconds(0.5);
        EXPECT_EQ(ShopShown(), !c.replaced);
        EXPECT_EQ(Coins(), c.replaced ? c.coins - 100 : c.coins);
        EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), c.replaced ? 200 : 100);
        EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 100);
        for (int k = 0; k < 2; ++k) {
            BlockCtrl* block = Battle().OfferedBlocks()[k];
            ASSERT_NE(block, nullptr);
            for (CellCtrl* cell : block->Cells())
                EXPECT_EQ(cell->Number() <= 2, c.replaced) << "slot " << k;
            // New blocks, like the old ones, must rest exactly on their starting places half a
            // second later.
            EXPECT_EQ(block->transform().Position(), Battle().startingPos[k]);
        }
    }
}

TEST_F(Items, PricesDoublePerUseAndItemPerGameAndAreStored) {
    StartWith(2000);
    // One use and the state it should leave behind; the rows build on each other within one game.
    struct Use {
        const char* handler;
        int coinsAfter;
        int removePrice;
        int changePrice;
    };
    // The coins run 2000 - 100 - 100 - 200 - 400 - 200 = 1000. Each item's price doubles only for
    // its own uses, so the hammer reaches 800 after three and the shuffle 400 after two.
    const std::vector<Use> uses = {
        {"OnClickRemove", 1900, 200, 100}, {"OnClickChange", 1800, 200, 200},
        {"OnClickRemove", 1600, 400, 200}, {"OnClickRemove", 1200, 800, 200},
        {"OnClickChange", 1000, 800, 400},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.handler);
        if (std::string(use.handler) == "OnClickRemove") {
            // The hammer needs a target, and the one before was removed, so a cell is put back for
            // each use.
            PutCell({1, 1}, 4);
            ClickRemove();
            Tap(BattleCtrl::GetCellPos(1, 1));
        } else {
            ASSERT_TRUE(Click("battle", use.handler));
        }
        Seconds(0.3);
        EXPECT_EQ(Coins(), use.coinsAfter);
        EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), use.removePrice);
        EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), use.changePrice);
    }
    // Each use takes a snapshot: a pause stores the prices, and the next start plays on with them.
    Engine().SendAppPause(true);
    // This start keeps the saved game, unlike StartWith, so the prices come from what the pause
    // stored.
    StartGame();
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 800);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 400);
    EXPECT_EQ(MenuCtrl::Instance()->menuBattle->priceChangeBlocksTxt->GetText(), "400");
    // A new game starts again at 100.
    preferences.SetString("Setting_KeySavedGameData", "");
    StartGame();
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), 100);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100);
}

TEST_F(Items, APriceNeverOverflows) {
    StartWith(0);
    // 1 << 30 is 1073741824, and twice that is 2147483648, one more than an int can hold, so the
    // price has to stop at 2147483647.
    Battle().Arrange({.priceRemoveCell = 1 << 30});
    // Called directly, with no coins in the balance, because only the doubling is under test.
    Battle().SpendCoinForItem(ItemType::RemoveCell);
    EXPECT_EQ(Battle().ItemPrice(ItemType::RemoveCell), std::numeric_limits<int>::max());
    Battle().SpendCoinForItem(ItemType::Invalid);
    EXPECT_EQ(Battle().ItemPrice(ItemType::ChangeBlocks), 100) << "an unknown item charges nothing";
}

}  // namespace
