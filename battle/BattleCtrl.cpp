// The controller's lifecycle: start sequence, per-frame dispatch and application pause.
#include "battle/BattleCtrl.h"

#include "battle/BgCellCtrl.h"
#include "battle/Statistics.h"
#include "platform/Engine.h"
#include "pools/PoolCtrl.h"
#include "presentation/ActionUtil.h"
#include "presentation/BlockCtrl.h"
#include "screens/GameCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"

namespace hexfuse {

// The order matters: the play count is raised before GetTutorialStatus looks at it, so a first
// start goes from 0 to 1 and gets the tutorial. A daily date is tested first and wins over the
// tutorial.
void BattleCtrl::OnStart() {
    const GameCtrl::NextBattle next = GameCtrl::Instance()->TakeNext();
    if (next.countsAsPlay)
        Setting::IncreasePlayCount();
    GenBg();
    if (next.dailyDate)
        StartDailyGame(*next.dailyDate);
    else if (GetTutorialStatus())
        StartTutorial();
    else
        StartNormalGame();
    // A video ready for the continue dialog and the shop.
    if (AdCtrl* ads = AdCtrl::Instance(); !ads->IsRewardedVideoAvaiable())
        ads->LoadRewarded();
}

// A battle that does not count as a play leaves the count at 1, so coming back from a daily game
// to the very first game starts the tutorial again.
bool BattleCtrl::GetTutorialStatus() const {
    return Setting::GetPlayCount() == 1;
}

void BattleCtrl::StartNormalGame() {
    if (CanRestoreSavedGameData()) {
        RestoreSavedGameData();
        return;
    }
    // Reached only by a new game, as a restored one has returned above. The threshold itself is
    // included.
    if (Setting::GetPlayCount() <= PlayCountThresholdForBeginner)
        RefreshListCheckingGenMNForBeginner();
    GenStartingBlocks();
}

void BattleCtrl::StartDailyGame(const std::string& date) {
    // Set before anything else, because IsDailyGame depends on it, and with it the best score
    // shown and the guard that keeps this game out of the store.
    dailyDate_ = date;
    // Whatever this run drew before: the date alone decides the numbers.
    engine().GetRandom().Seed(DailyGame::SeedOf(date));
    // The header was filled before the mode was known: it shows the daily game's best.
    MenuCtrl::Instance()->menuBattle->UpdateInfo();
    // Must follow the seeding, or the first blocks would differ between two runs of the same date.
    GenStartingBlocks();
}

void BattleCtrl::GenBg() {
    for (Coor c : AllSlots()) {
        engine::GameObject* slot = PoolCtrl::Instance()->GetObject(EntityType::BgCell);
        slot->SetParent(&gameObject());
        slot->transform().SetLocalScale({CellScale, CellScale, 1});
        // Local scale and position are relative to the parent, so the slot is attached first.
        slot->transform().SetLocalPosition(GetCellPos(c.Row, c.Col));
        slot->GetComponent<BgCellCtrl>()->SetData(c.Row, c.Col);
    }
}

// Puts the battle into a given position. Whatever the setup leaves unset keeps its present value:
// a setup with only offers[1] replaces that one block and touches nothing else.
void BattleCtrl::Arrange(const Setup& setup) {
    curGameState = setup.state.value_or(curGameState);
    didUseContinue = setup.didUseContinue.value_or(didUseContinue);
    isTutorial = setup.isTutorial.value_or(isTutorial);
    biggestNumber = setup.biggestNumber.value_or(biggestNumber);
    priceRemoveCell = setup.priceRemoveCell.value_or(priceRemoveCell);
    for (int k = 0; k < StartingBlockNum; ++k) {
        if (!setup.offers[k])
            continue;
        // The old block goes without a refill, since its successor is created just below.
        if (startingBlocks[k])
            RemoveBlockWithoutRefill(startingBlocks[k]);
        BlockCtrl* block = BlockCtrl::CreateBlock(k, *setup.offers[k]);
        block->transform().SetPosition(startingPos[k]);
        block->transform().SetLocalScale({BlockCtrl::ScaleForStarting, BlockCtrl::ScaleForStarting, 1});
        startingBlocks[k] = block;
    }
}

// While the game runs, the controller holds it and the stored copy is erased; a copy is left for
// the next start only if the application ends during the pause. In a daily game neither saving nor
// clearing touches the store.
void BattleCtrl::OnAppPause(bool pause) {
    if (pause) {
        Statistics::StorePlayTime();
        SaveGameData();
    } else {
        ClearGameData();
    }
}

void BattleCtrl::OnFrame() {
    const engine::Input& input = engine().GetInput();
    // Time on the board: not behind a dialog, nor once the game is over, nor in the tutorial.
    if (curGameState != GameState::GameOver && !isTutorial && MenuCtrl::Instance()->IsNoMenuShowing())
        Statistics::AddPlayTime(engine().Time().deltaTime);
    if (input.BackPressedThisFrame() && MenuCtrl::Instance()->IsNoMenuShowing() &&
        curGameState != GameState::GameOver)
        MenuCtrl::Instance()->menuPause->Show();
    if (curGameState == GameState::UsingItem && input.PointerPressedThisFrame() &&
        !ActionUtil::IsPointerOverUIObject()) {
        // The press is used up by choosing the cell, and the return keeps the same frame from also
        // moving a block. Presses over the interface do not get here, so its buttons still work
        // while an item is in use.
        ChooseCellToRemove();
        return;
    }
    if (press_.selectedBlock)
        DragStep();
}

}  // namespace hexfuse
