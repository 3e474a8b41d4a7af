#pragma once
// What the battle controller holds apart from the board: the game state, the snapshot of the game for
// saving, the continue and tutorial flags, and the restart.

#include <optional>

#include "battle/GameState.h"
#include "platform/Component.h"
#include "platform/Json.h"

namespace hexfuse {

class BattleBaseCtrl : public engine::Component {
public:
    // The continue offer after game over is enabled.
    static constexpr bool enableContinue = true;

    GameState GetCurGameState() const { return curGameState; }
    // Erases the stored game and reloads the battle scene, which builds a fresh controller and starts
    // anew.
    void Restart();
    // What a battle without a board does at the end of a game: no continue, and the game-over screen
    // at once. BattleCtrl's own operations of the same names hide these.
    void Continue() {}
    void GameOver();

    // The saved game (SavedGame.cpp). The store holds a game only while the application is in the
    // background: written at each pause, erased at each resume.
    void SaveGameData();
    void ClearGameData();
    // Whether the store holds a document that can be restored as a whole. One that cannot (it does not
    // parse, or is not what the game writes) is logged with what is wrong and kept aside beside the
    // preferences before a new game replaces it.
    bool CanRestoreSavedGameData();

    GameState curGameState = GameState::WaittingInput;
    // The last snapshot of the game; none before the first one of a new game.
    std::optional<engine::JsonValue> curGameData;
    bool didUseContinue = false;
    bool isTutorial = false;
};

}  // namespace hexfuse
