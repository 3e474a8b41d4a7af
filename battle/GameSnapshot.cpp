/*
 * Turns a game snapshot into a JSON object: plain values first, then the check list, the board's
 * cells and the offered blocks as arrays. The key names are the stored format, so code that reads
 * it back has to use the same ones.
 */
#include "battle/GameSnapshot.h"

namespace hexfuse {

engine::JsonValue ToJson(const GameSnapshot& s) {
    engine::JsonValue doc = engine::JsonValue::Object();
    doc.Set("score", s.score);
    doc.Set("didUseContinue", s.didUseContinue);
    doc.Set("priceRemoveCell", s.priceRemoveCell);
    doc.Set("priceChangeBlocks", s.priceChangeBlocks);
    doc.Set("biggestNumber", s.biggestNumber);
    doc.Set("windowGenMN", s.windowGenMN);
    doc.Set("countForGenList", s.countForGenList);
    engine::JsonValue list = engine::JsonValue::Array();
    // Entries are written as 1 or 0 in list order, which matters because the list is used up entry
    // by entry.
    for (bool entry : s.listCheckingGenMN)
        list.Append(entry ? 1 : 0);
    doc.Set("listCheckingGenMN", std::move(list));
    engine::JsonValue cells = engine::JsonValue::Array();
    // Each cell carries its own row and column, so its position in the array means nothing.
    for (const GameSnapshot::Cell& cell : s.board) {
        engine::JsonValue element = engine::JsonValue::Object();
        element.Set("r", cell.row);
        element.Set("c", cell.col);
        element.Set("n", cell.number);
        cells.Append(std::move(element));
    }
    doc.Set("board", std::move(cells));
    engine::JsonValue blocks = engine::JsonValue::Array();
    for (const GameSnapshot::Block& block : s.blocks) {
        engine::JsonValue element = engine::JsonValue::Object();
        element.Set("id", block.id);
        element.Set("t", block.type);
        engine::JsonValue numbers = engine::JsonValue::Array();
        // The order of the numbers is kept, since entry i belongs to cell i of a block.
        for (int n : block.numbers)
            numbers.Append(n);
        element.Set("nn", std::move(numbers));
        blocks.Append(std::move(element));
    }
    doc.Set("blocks", std::move(blocks));
    return doc;
}

}  // namespace hexfuse
