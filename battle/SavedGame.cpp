// The snapshot of a game as a JSON document, and the game rebuilt from a stored one. The document's
// members and their order are fixed: stored games from every earlier run must still read.
#include <algorithm>

#include "battle/BattleCtrl.h"
#include "platform/Json.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

void BattleCtrl::UpdateCurGameData() {
    engine::JsonValue doc = engine::JsonValue::Object();
    doc.Set("score", MenuCtrl::Instance()->menuBattle->scoreVal);
    doc.Set("didUseContinue", didUseContinue);
    doc.Set("priceRemoveCell", priceRemoveCell);
    doc.Set("priceChangeBlocks", priceChangeBlocks);
    doc.Set("biggestNumber", biggestNumber);
    doc.Set("windowGenMN", windowGenMN);
    doc.Set("countForGenList", countForGenList);
    engine::JsonValue list = engine::JsonValue::Array();
    for (bool entry : listCheckingGenMN)
        list.Append(entry ? 1 : 0);
    doc.Set("listCheckingGenMN", std::move(list));
    engine::JsonValue cells = engine::JsonValue::Array();
    for (int r = 0; r < RowNum; ++r) {
        for (int c = 0; c < ColNum; ++c) {
            if (CellCtrl* cell = board[r][c]) {
                engine::JsonValue element = engine::JsonValue::Object();
                element.Set("r", r);
                element.Set("c", c);
                element.Set("n", cell->Number());
                cells.Append(std::move(element));
            }
        }
    }
    doc.Set("board", std::move(cells));
    engine::JsonValue blocks = engine::JsonValue::Array();
    for (BlockCtrl* block : startingBlocks) {
        if (!block)
            continue;
        engine::JsonValue element = engine::JsonValue::Object();
        element.Set("id", block->Id());
        element.Set("t", static_cast<int>(block->Type()));
        engine::JsonValue numbers = engine::JsonValue::Array();
        for (CellCtrl* cell : block->Cells())
            numbers.Append(cell->Number());
        element.Set("nn", std::move(numbers));
        blocks.Append(std::move(element));
    }
    doc.Set("blocks", std::move(blocks));
    curGameData = std::move(doc);
}

void BattleCtrl::RestoreSavedGameData() {
    // CanRestoreSavedGameData has checked the whole document: every value below is in range.
    curGameData = engine::JsonValue::Parse(Setting::GetSavedGameData()).value;
    const engine::JsonValue& doc = *curGameData;
    didUseContinue = doc["didUseContinue"].AsBool();
    biggestNumber = std::max(2, static_cast<int>(doc["biggestNumber"].AsInt()));
    // A price left out is the start price: read as 0, it would double to 0 and the item be free.
    const int startPrice = BattleTuning::Current().itemPriceStart;
    priceRemoveCell = static_cast<int>(doc["priceRemoveCell"].AsInt(startPrice));
    priceChangeBlocks = static_cast<int>(doc["priceChangeBlocks"].AsInt(startPrice));
    MenuBattleCtrl* header = MenuCtrl::Instance()->menuBattle;
    header->SetScoreVal(doc["score"].AsInt());
    header->UpdateItemPrices(priceRemoveCell, priceChangeBlocks);
    const int window = static_cast<int>(doc["windowGenMN"].AsInt());
    windowGenMN = window > 0 ? window : 10;
    countForGenList = static_cast<int>(doc["countForGenList"].AsInt());
    for (const engine::JsonValue& entry : doc["listCheckingGenMN"].Items())
        listCheckingGenMN.push_back(entry.AsInt() > 0);
    for (const engine::JsonValue& element : doc["board"].Items()) {
        CellCtrl* cell = CellCtrl::CreateCell(static_cast<int>(element["n"].AsInt()));
        PlaceCellOnBoard(
            cell, Coor(static_cast<int>(element["r"].AsInt()), static_cast<int>(element["c"].AsInt())));
    }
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
