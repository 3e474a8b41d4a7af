#include "app/StateLine.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::WaittingInput:
            return "WaittingInput";
        case GameState::ProcessingInput:
            return "ProcessingInput";
        case GameState::UsingItem:
            return "UsingItem";
        case GameState::GameOver:
            return "GameOver";
    }
    return "";
}

double Rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

void AddBattle(nlohmann::ordered_json& state, const BattleCtrl& battle) {
    state["state"] = GameStateName(battle.curGameState);
    nlohmann::json board = nlohmann::json::array();
    for (int r = 0; r < BattleCtrl::RowNum; ++r)
        for (int c = 0; c < BattleCtrl::ColNum; ++c)
            if (CellCtrl* cell = battle.board[r][c])
                board.push_back({r, c, cell->Number()});
    state["board"] = board;
    nlohmann::json blocks = nlohmann::json::array();
    for (BlockCtrl* block : battle.startingBlocks) {
        if (!block) {
            blocks.push_back(nullptr);
            continue;
        }
        nlohmann::json numbers = nlohmann::json::array();
        for (CellCtrl* cell : block->Cells())
            numbers.push_back(cell->Number());
        const engine::Vec3 p = block->transform().Position();
        blocks.push_back({{"id", block->Id()},
                          {"t", static_cast<int>(block->Type())},
                          {"nn", numbers},
                          {"rot", block->RotationId()},
                          {"x", Rounded(p.x)},
                          {"y", Rounded(p.y)}});
    }
    state["blocks"] = blocks;
    state["biggestNumber"] = battle.biggestNumber;
    state["didUseContinue"] = battle.didUseContinue;
    state["isTutorial"] = battle.isTutorial;
    state["tutorialStep"] = battle.tutorialStep;
    state["priceRemoveCell"] = battle.priceRemoveCell;
    state["priceChangeBlocks"] = battle.priceChangeBlocks;
}

void AddMenus(nlohmann::ordered_json& state, const MenuCtrl& menus) {
    nlohmann::ordered_json shown;
    for (const auto& [name, menu] : menus.Menus())
        shown[std::string(name)] = menu && menu->gameObject().ActiveSelf();
    state["menus"] = shown;
}

}  // namespace

std::string StateLine(engine::Engine& engine) {
    nlohmann::ordered_json state;
    state["frame"] = engine.Time().frameCount;
    // Sums of 1/60 are not exact in binary; six places are what a frame clock can mean.
    state["time"] = std::round(engine.Time().time * 1e6) / 1e6;
    state["scene"] = engine.ActiveSceneName();
    const BattleCtrl* battle = BattleCtrl::Instance();
    if (battle)
        AddBattle(state, *battle);
    const MenuCtrl* menus = MenuCtrl::Instance();
    if (menus && menus->menuBattle)
        state["score"] = menus->menuBattle->scoreVal;
    state["record"] = Setting::GetRecord();
    state["coins"] = Setting::GetCoin();
    state["playCount"] = Setting::GetPlayCount();
    if (menus)
        AddMenus(state, *menus);
    return state.dump();
}

}  // namespace hexfuse
