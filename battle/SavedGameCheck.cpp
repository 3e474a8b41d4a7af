/*
 * Decides whether a stored game document can be restored, and describes the first thing wrong with
 * it. SavedGameFault first makes sure the document is an object, then runs four checks in turn:
 * single values, the check list, the board and the offered blocks. They share one convention, an
 * empty string for no fault, and build on WholeFault, which tests that a value is a whole number
 * within a range. Nothing is changed or kept between calls. The ranges matter because
 * RestoreSavedGameData narrows the values to int and uses them as indexes without testing them
 * again.
 */
#include "battle/SavedGameCheck.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "battle/BattleCtrl.h"
#include "battle/Coor.h"
#include "screens/MenuBattleCtrl.h"

namespace hexfuse {
namespace {

using engine::JsonValue;

// Held in 64 bits so that a stored number is compared before it is narrowed: 3000000000 is refused
// here, where a cast to int would have changed it.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
// The writer's check list holds one window (at most the tuning's largest) plus the beginner fill of 7.
constexpr std::size_t kLongestCheckList = 1000;

// A whole number, written as an integer or as a fraction-free double within the exact range.
std::optional<std::int64_t> Whole(const JsonValue& v) {
    if (v.IsInt())
        return v.AsInt();
    if (!v.IsNumber())
        return std::nullopt;
    // 3.0 passes as 3 and 3.5 is refused. NaN fails the first comparison because it is unequal to
    // itself; infinity equals its own truncation and is caught by the size limit. The limit also
    // keeps the cast below within the range of int64.
    const double d = v.AsDouble();
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (std::trunc(d) != d || std::fabs(d) > kExact)
        return std::nullopt;
    return static_cast<std::int64_t>(d);
}

std::string Range(std::int64_t lo, std::int64_t hi) {
    return std::to_string(lo) + " to " + std::to_string(hi);
}

// Empty when value is a whole number in [lo, hi]; else what it should have been.
std::string WholeFault(const std::string& what, const JsonValue& value, std::int64_t lo, std::int64_t hi) {
    const std::optional<std::int64_t> n = Whole(value);
    if (!n)
        return what + " is " + value.Dump() + ", not a whole number";
    if (*n < lo || *n > hi)
        return what + " is " + std::to_string(*n) + ", outside " + Range(lo, hi);
    return "";
}

std::string Quoted(const std::string& key) {
    return "\"" + key + "\"";
}

// Checks the single values against a table of inclusive ranges. A price must be at least 1, since
// 0 would stay 0 when doubled. A biggestNumber of 0 passes because the restore raises it to 2.
std::string ScalarsFault(const JsonValue& doc) {
    const std::pair<const char*, std::pair<std::int64_t, std::int64_t>> wholes[] = {
        {"score", {0, MenuBattleCtrl::MaxScore}},
        {"priceRemoveCell", {1, kInt32Max}},
        {"priceChangeBlocks", {1, kInt32Max}},
        {"biggestNumber", {0, BattleCtrl::MaxNumber}},
        // 0 and below read as the default window.
        {"windowGenMN", {kInt32Min, BattleTuning::Current().windowGenMNMax}},
        {"countForGenList", {0, kInt32Max}},
    };
    // An absent key is skipped, so its default applies on restore; a key that is present must hold
    // a fitting value. The first fault found ends the search.
    for (const auto& [key, range] : wholes)
        if (doc.Has(key))
            if (std::string fault = WholeFault(Quoted(key), doc[key], range.first, range.second);
                !fault.empty())
                return fault;
    if (doc.Has("didUseContinue") && !doc["didUseContinue"].IsBool())
        return "\"didUseContinue\" is " + doc["didUseContinue"].Dump() + ", not true or false";
    return "";
}

// The length is tested before the entries are walked, which bounds the work and the size of the
// restored list. Entries may be negative, as the restore only asks whether each is above 0.
std::string CheckListFault(const JsonValue& doc) {
    if (!doc.Has("listCheckingGenMN"))
        return "";
    const JsonValue& list = doc["listCheckingGenMN"];
    if (!list.IsArray())
        return "\"listCheckingGenMN\" is not an array";
    if (list.Size() > kLongestCheckList)
        return "\"listCheckingGenMN\" has " + std::to_string(list.Size()) + " entries, more than " +
               std::to_string(kLongestCheckList);
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (std::string fault = WholeFault("\"listCheckingGenMN\" entry " + std::to_string(i), list.At(i),
                                           kInt32Min, kInt32Max);
            !fault.empty())
            return fault;
    return "";
}

// An absent or empty board passes. Each element needs a row, a column and a number, and no two may
// share a slot.
std::string BoardFault(const JsonValue& doc) {
    if (!doc.Has("board"))
        return "";
    const JsonValue& board = doc["board"];
    if (!board.IsArray())
        return "\"board\" is not an array";
    // Slots claimed by earlier elements, as row and column pairs.
    std::set<std::pair<std::int64_t, std::int64_t>> taken;
    for (std::size_t i = 0; i < board.Size(); ++i) {
        const std::string what = "\"board\" element " + std::to_string(i);
        const JsonValue& cell = board.At(i);
        if (!cell.IsObject())
            return what + " is not an object";
        for (const char* key : {"r", "c", "n"})
            if (!cell.Has(key))
                return what + " has no " + Quoted(key);
        if (std::string fault = WholeFault(what + " \"r\"", cell["r"], 0, BattleCtrl::RowNum - 1);
            !fault.empty())
            return fault;
        if (std::string fault = WholeFault(what + " \"c\"", cell["c"], 0, BattleCtrl::ColNum - 1);
            !fault.empty())
            return fault;
        if (std::string fault = WholeFault(what + " \"n\"", cell["n"], 1, BattleCtrl::MaxNumber);
            !fault.empty())
            return fault;
        // Whole cannot come back empty here: WholeFault has already accepted both values, and
        // their ranges fit an int.
        const Coor coor(static_cast<int>(*Whole(cell["r"])), static_cast<int>(*Whole(cell["c"])));
        // The same test PlaceCellOnBoard makes. A cell failing it there would be created but never
        // put on the board.
        if (!coor.IsValid(BattleCtrl::RowNum, BattleCtrl::ColNum))
            return what + " lies at " + coor.ToString() + ", off the board";
        // insert reports false when the pair is already present. Two elements at row 2, column 3
        // are refused here, because PlaceCellOnBoard would turn the second away.
        if (!taken.insert({coor.Row, coor.Col}).second)
            return what + " lies at " + coor.ToString() + ", where an earlier cell lies";
    }
    return "";
}

// Unlike the other members, "blocks" must be present and hold at least one element.
std::string BlocksFault(const JsonValue& doc) {
    const JsonValue& blocks = doc["blocks"];
    if (!blocks.IsArray())
        return doc.Has("blocks") ? "\"blocks\" is not an array" : "there is no \"blocks\"";
    if (blocks.Size() == 0)
        return "\"blocks\" is empty, so nothing could be played";
    // Ids must differ because each is an index into startingBlocks: a second block with id 1 would
    // replace the first there.
    std::set<std::int64_t> ids;
    for (std::size_t i = 0; i < blocks.Size(); ++i) {
        const std::string what = "\"blocks\" element " + std::to_string(i);
        const JsonValue& block = blocks.At(i);
        if (!block.IsObject())
            return what + " is not an object";
        for (const char* key : {"id", "t", "nn"})
            if (!block.Has(key))
                return what + " has no " + Quoted(key);
        if (std::string fault =
                WholeFault(what + " \"id\"", block["id"], 0, BattleCtrl::StartingBlockNum - 1);
            !fault.empty())
            return fault;
        if (!ids.insert(*Whole(block["id"])).second)
            return what + " has the \"id\" of an earlier block";
        if (std::string fault = WholeFault(what + " \"t\"", block["t"], static_cast<int>(BlockType::One),
                                           static_cast<int>(BlockType::Two));
            !fault.empty())
            return fault;
        const JsonValue& numbers = block["nn"];
        if (!numbers.IsArray())
            return what + " \"nn\" is not an array";
        // The numeric value of "t" is also the count of numbers the block must carry, so a "t" of
        // 2 with "nn" holding one entry is refused. The range check above has to come first, as it
        // makes the dereference valid.
        const std::int64_t type = *Whole(block["t"]);
        if (static_cast<std::int64_t>(numbers.Size()) != type)
            return what + " has " + std::to_string(numbers.Size()) + " numbers in \"nn\" for \"t\" " +
                   std::to_string(type);
        for (std::size_t k = 0; k < numbers.Size(); ++k)
            if (std::string fault = WholeFault(what + " \"nn\" entry " + std::to_string(k), numbers.At(k), 1,
                                               BattleCtrl::MaxNumber);
                !fault.empty())
                return fault;
    }
    return "";
}

}  // namespace

std::string SavedGameFault(const JsonValue& doc) {
    if (!doc.IsObject())
        return "it is not a JSON object";
    // The order decides which fault is reported when there are several, as later checks do not run
    // after a failure.
    for (auto check : {ScalarsFault, CheckListFault, BoardFault, BlocksFault})
        if (std::string fault = check(doc); !fault.empty())
            return fault;
    return "";
}

}  // namespace hexfuse
