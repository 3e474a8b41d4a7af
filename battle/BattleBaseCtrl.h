#pragma once
// What the battle controller holds apart from the board: the game state, the continue and tutorial
// flags, and the restart.

#include "battle/GameState.h"
#include "platform/Component.h"

namespace hexfuse {

class BattleBaseCtrl : public engine::Component {
public:
    // The continue offer after game over is enabled.
    static constexpr bool enableContinue = true;

    GameState GetCurGameState() const { return curGameState; }
    // Reloads the battle scene, which builds a fresh controller and starts anew.
    void Restart();

    GameState curGameState = GameState::WaittingInput;
    bool didUseContinue = false;
    bool isTutorial = false;
};

}  // namespace hexfuse
