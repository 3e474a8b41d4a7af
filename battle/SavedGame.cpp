// The snapshot of a game, and the game rebuilt from a stored document.
#include <algorithm>
#include <variant>

#include "battle/BattleCtrl.h"
#include "platform/Json.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

// Fills curGameData from the controller's fields, the header's score, the board and the offered
// blocks. PlaceOfferedBlock calls it before PlaceBlockOnBoard, which nulls the played offer and
// may generate new ones; called later, it would miss the block being played.
void BattleCtrl::UpdateCurGameData() {
    // Into the snapshot of the last move when there is one: its lists keep their room.
    if (!std::holds_alternative<GameSnapshot>(curGameData))
        curGameData = GameSnapshot();
    GameSnapshot& s = std::get<GameSnapshot>(curGameData);
    s.score = MenuCtrl::Instance()->Score();
    s.didUseContinue = didUseContinue;
    s.priceRemoveCell = priceRemoveCell;
    s.priceChangeBlocks = priceChangeBlocks;
    s.biggestNumber = biggestNumber;
    s.windowGenMN = genMN_.windowGenMN;
    s.countForGenList = genMN_.countForGenList;
    s.listCheckingGenMN = genMN_.listCheckingGenMN;
    // Null slots are left out. Each cell is stored with its own row and column, so a reader needs
    // no fixed order or length.
    s.board.clear();
    for (int r = 0; r < RowNum; ++r)
        for (int c = 0; c < ColNum; ++c)
            if (const CellCtrl* cell = board[r][c])
                s.board.push_back({r, c, cell->Number()});
    // Counts the blocks written, which can differ from the slot index: with blocks in slots 0 and
    // 2 and null in slot 1, elements 0 and 1 are filled and carry the ids 0 and 2.
    std::size_t count = 0;
    for (const BlockCtrl* block : startingBlocks) {
        if (!block)
            continue;
        if (s.blocks.size() <= count)
            s.blocks.emplace_back();
        GameSnapshot::Block& element = s.blocks[count++];
        element.id = block->Id();
        element.type = static_cast<int>(block->Type());
        element.numbers.clear();
        for (const CellCtrl* cell : block->Cells())
            element.numbers.push_back(cell->Number());
    }
    // Cuts off elements left from an earlier snapshot with more blocks; otherwise a block already
    // placed would still be listed as offered.
    s.blocks.resize(count);
}

void BattleCtrl::RestoreSavedGameData() {
    // CanRestoreSavedGameData has checked the whole document: every value below is in range.
    curGameData = engine::JsonValue::Parse(Setting::GetSavedGameData()).value;
    // This reference points into curGameData, so nothing may assign curGameData before the last
    // loop below has ended.
    const engine::JsonValue& doc = std::get<engine::JsonValue>(curGameData);
    didUseContinue = doc["didUseContinue"].AsBool();
    biggestNumber = std::max(2, static_cast<int>(doc["biggestNumber"].AsInt()));
    // A price left out is the start price: read as 0, it would double to 0 and the item be free.
    const int startPrice = BattleTuning::Current().itemPriceStart;
    priceRemoveCell = static_cast<int>(doc["priceRemoveCell"].AsInt(startPrice));
    priceChangeBlocks = static_cast<int>(doc["priceChangeBlocks"].AsInt(startPrice));
    MenuBattleCtrl* header = MenuCtrl::Instance()->menuBattle;
    header->SetScoreVal(doc["score"].AsInt());
    header->UpdateItemPrices(priceRemoveCell, priceChangeBlocks);
    // A window of 0 or below becomes 10, while 25 stays 25.
    const int window = static_cast<int>(doc["windowGenMN"].AsInt());
    genMN_.windowGenMN = window > 0 ? window : 10;
    genMN_.countForGenList = static_cast<int>(doc["countForGenList"].AsInt());
    // Only the sign of an entry counts: 3 is added as true, 0 and -2 as false.
    for (const engine::JsonValue& entry : doc["listCheckingGenMN"].Items())
        genMN_.listCheckingGenMN.push_back(entry.AsInt() > 0);
    for (const engine::JsonValue& element : doc["board"].Items()) {
        CellCtrl* cell = CellCtrl::CreateCell(static_cast<int>(element["n"].AsInt()));
        PlaceCellOnBoard(
            cell, Coor(static_cast<int>(element["r"].AsInt()), static_cast<int>(element["c"].AsInt())));
    }
    // The id indexes both startingPos and startingBlocks, and "t" is cast straight to BlockType,
    // so both rely on the range check made beforehand.
    for (const engine::JsonValue& element : doc["blocks"].Items()) {
        std::vector<int> numbers;
        for (const engine::JsonValue& n : element["nn"].Items())
            numbers.push_back(static_cast<int>(n.AsInt()));
        const int id = static_cast<int>(element["id"].AsInt());
        BlockCtrl* block = BlockCtrl::CreateBlock(
            id, BlockData(static_cast<BlockType>(element["t"].AsInt()), std::move(numbers)));
        block->transform().SetPosition(startingPos[id]);
        block->PlayAppearAnim();
        startingBlocks[id] = block;
    }
}

}  // namespace hexfuse
