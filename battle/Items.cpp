// The two coin items: removing one chosen cell (the button arms a selection mode in which every cell
// pulses, the next tap picks the cell) and replacing both offered blocks. Each price doubles per use.
#include <algorithm>
#include <limits>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "pools/PoolCtrl.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AudioCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

void BattleCtrl::OnClickRemove() {
    if (curGameState == GameState::UsingItem) {
        SetNotUseRemove();
        return;
    }
    // Mid-move the cells are sliding and exploding: a removal then would pull a cell out of a merge.
    if (curGameState != GameState::WaittingInput)
        return;
    if (Setting::GetCoin() < priceRemoveCell) {
        MenuCtrl::Instance()->menuShop->Show();
        return;
    }
    StartRoutine(CoroutineSetUseRemove());
}

void BattleCtrl::SetUseRemove() {
    StartRoutine(CoroutineSetUseRemove());
}

engine::Routine BattleCtrl::CoroutineSetUseRemove() {
    // The press on the button must not count as the choice of a cell.
    co_await engine::NextFrame();
    engine::Log::Info("SetUseRemove");
    bool anyCell = false;
    for (Coor c : AllSlots()) {
        if (CellCtrl* cell = CellAt(c)) {
            cell->SetRemoveAnimVisible(true, true);
            anyCell = true;
        }
    }
    if (anyCell)
        curGameState = GameState::UsingItem;
}

void BattleCtrl::SetNotUseRemove() {
    engine::Log::Info("SetNotUseRemove");
    for (Coor c : AllSlots())
        if (CellCtrl* cell = CellAt(c))
            cell->SetRemoveAnimVisible(false, true);
    curGameState = GameState::WaittingInput;
}

void BattleCtrl::ChooseCellToRemove() {
    const Coor coor = GetCoorAtMousePos(GetMousePos());
    if (coor.IsValid(RowNum, ColNum) && CellAt(coor))
        RemoveCell(coor);
    else
        SetNotUseRemove();
}

void BattleCtrl::RemoveCell(Coor coor) {
    AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->cellRemove, -1);
    SpendCoinForItem(ItemType::RemoveCell);
    CellCtrl* cell = board[coor.Row][coor.Col];
    cell->SetRemoveAnimVisible(false, false);
    PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());
    board[coor.Row][coor.Col] = nullptr;
    SetNotUseRemove();
    UpdateCurGameData();
}

void BattleCtrl::OnClickChangeBlocks() {
    // Mid-move a block may be flying back to its slot, and after game over the offer is final.
    if (curGameState != GameState::WaittingInput)
        return;
    if (Setting::GetCoin() < priceChangeBlocks) {
        MenuCtrl::Instance()->menuShop->Show();
        return;
    }
    SpendCoinForItem(ItemType::ChangeBlocks);
    // Slot 0 is refilled before slot 1's block goes, and is not visited again.
    for (int k = 0; k < StartingBlockNum; ++k)
        if (BlockCtrl* block = startingBlocks[k])
            RemoveBlock(block);
    UpdateCurGameData();
}

void BattleCtrl::RemoveSelectedBlock() {
    if (press_.selectedBlock)
        RemoveBlock(press_.selectedBlock);
}

void BattleCtrl::RemoveBlock(BlockCtrl* blockCtrl) {
    RemoveBlockWithoutRefill(blockCtrl);
    if (NeedGenNewStartingBlocks())
        GenStartingBlocks();
}

void BattleCtrl::RemoveBlockWithoutRefill(BlockCtrl* blockCtrl) {
    if (press_.selectedBlock == blockCtrl)
        press_.selectedBlock = nullptr;
    for (CellCtrl* cell : blockCtrl->Cells())
        PoolCtrl::Instance()->ReleaseObject(&cell->gameObject());
    startingBlocks[blockCtrl->Id()] = nullptr;
    PoolCtrl::Instance()->ReleaseObject(&blockCtrl->gameObject());
}

BattleCtrl::PriceField BattleCtrl::PriceOf(ItemType itemType) {
    return itemType == ItemType::ChangeBlocks ? &BattleCtrl::priceChangeBlocks
           : itemType == ItemType::RemoveCell ? &BattleCtrl::priceRemoveCell
                                              : nullptr;
}

int BattleCtrl::ItemPrice(ItemType itemType) const {
    const PriceField field = PriceOf(itemType);
    return field ? this->*field : 0;
}

void BattleCtrl::SpendCoinForItem(ItemType itemType) {
    const PriceField field = PriceOf(itemType);
    int* price = field ? &(this->*field) : nullptr;
    const int charged = price ? *price : 0;
    // Past 2^30 a doubling would overflow; the price then stays at the largest coin count there is.
    const int factor = std::max(BattleTuning::Current().itemPriceFactor, 1);
    if (price)
        *price = charged > std::numeric_limits<int>::max() / factor ? std::numeric_limits<int>::max()
                                                                    : charged * factor;
    Setting::SetCoin(Setting::GetCoin() - charged);
    MenuBattleCtrl* header = MenuCtrl::Instance()->menuBattle;
    header->UpdateCoinInfo();
    header->UpdateItemPrices(priceRemoveCell, priceChangeBlocks);
}

}  // namespace hexfuse
