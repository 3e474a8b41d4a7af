/*
 * Plays a running game from outside by sending it text commands and reading its state back as
 * JSON. UntilGameOver repeats Move, which takes the first placement that fits and makes it with
 * the pointer through Drop or with the keyboard through PlayByKeys. Input takes effect as frames
 * pass, so the commands are spaced with frame counts. Move then polls until the game waits for
 * input again or is over.
 */
#include "tests/support/DriverBot.h"

#include <gtest/gtest.h>

#include "battle/BattleCtrl.h"
#include "tests/support/StateBoard.h"

namespace hexfuse::testing {

using nlohmann::json;

void DriverBot::Key(const std::string& name) {
    game_.Send("key " + name);
    game_.Send("frames 1");
}

// A press let go without moving turns the block once, so the turns come first and the drag after
// them.
void DriverBot::Drop(const json& block, Coor c, int turns) {
    const float x0 = block["x"], y0 = block["y"];
    const std::string rest = std::to_string(x0) + " " + std::to_string(y0);
    for (int i = 0; i < turns; ++i) {
        game_.Send("down " + rest);
        game_.Send("frames 1");
        game_.Send("up");
        game_.Send("frames 20");
    }
    auto slot = BattleCtrl::GetCellPos(c.Row, c.Col);
    if (block["t"] == 2) {
        const Coor second = SecondCellSlot(c, (block["rot"].get<int>() + turns) % 6);
        const auto other = BattleCtrl::GetCellPos(second.Row, second.Col);
        // A block of two is held by its middle, so it aims at the point halfway between its two
        // slots.
        slot = {(slot.x + other.x) / 2, (slot.y + other.y) / 2, 0};
    }
    game_.Send("down " + rest);
    game_.Send("frames 1");
    game_.Send("move " + std::to_string(x0 + 0.5f) + " " + std::to_string(y0));
    game_.Send("frames 3");
    // The dragged block rides 4.8 above the pointer.
    game_.Send("move " + std::to_string(slot.x) + " " + std::to_string(slot.y - 4.8f));
    game_.Send("frames 2");
    game_.Send("up");
}

// Returns false when nothing fits or the move does not end. On true, the state passed in has been
// replaced by the one after the move.
bool DriverBot::Move(json& state) {
    for (int offer = 0; offer < static_cast<int>(state["blocks"].size()); ++offer) {
        const json block = state["blocks"][offer];
        if (block.is_null())
            continue;
        const bool two = block["t"] == 2;
        const int rot = block["rot"];
        for (int turn = 0; turn < (two ? 6 : 1); ++turn) {
            for (Coor c : BattleCtrl::AllSlots()) {
                if (!SlotFree(state, c) || (two && !SlotFree(state, SecondCellSlot(c, (rot + turn) % 6))))
                    continue;
                if (input_ == Input::Pointer)
                    Drop(block, c, turn);
                else
                    PlayByKeys(offer, c, turn);
                // Waits for at most 600 frames.
                for (int i = 0; i < 100; ++i) {
                    game_.Send("frames 6");
                    state = game_.State();
                    if (state["state"] == "WaittingInput" || state["state"] == "GameOver")
                        return true;
                }
                ADD_FAILURE() << "the move never ended";
                return false;
            }
        }
    }
    return false;
}

int DriverBot::UntilGameOver(json& state) {
    int moves = 0;
    // The limit of 300 moves ends the loop even if the game does not.
    while (state["state"] != "GameOver" && moves < 300 && Move(state))
        ++moves;
    return moves;
}

void DriverBot::PlayByKeys(int offer, Coor c, int turns) {
    Key(std::to_string(offer + 1));
    for (int i = 0; i < turns; ++i) {
        Key("r");
        game_.Send("frames 8");
    }
    WalkTo(c);
    Key("enter");
}

void DriverBot::WalkTo(Coor c) {
    // Corrects the row before the column and reads the target anew after each key, so it relies on
    // no assumed step.
    for (int i = 0; i < 12; ++i) {
        const Coor at = TargetOf(game_.State());
        if (at == c)
            return;
        if (at.Row != c.Row)
            Key(at.Row < c.Row ? "up" : "down");
        else
            Key(at.Col < c.Col ? "right" : "left");
    }
    ADD_FAILURE() << "the target never reached " << c.ToString();
}

}  // namespace hexfuse::testing
