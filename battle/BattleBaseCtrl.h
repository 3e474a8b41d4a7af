#pragma once
// What the battle controller holds apart from the board: the game state, the snapshot of the game for
// saving, the continue and tutorial flags, and the restart.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "battle/GameSnapshot.h"
#include "battle/GameState.h"
#include "platform/Component.h"
#include "platform/Json.h"

namespace hexfuse {

class BattleBaseCtrl : public engine::Component {
public:
    // The continue offer after game over is enabled.
    static constexpr bool enableContinue = true;

    GameState GetCurGameState() const { return curGameState; }
    // Whether the one continue of this game is used up.
    bool DidUseContinue() const { return didUseContinue; }
    // Whether the tutorial of the first start is in play.
    bool IsTutorial() const { return isTutorial; }
    // Erases the stored game and reloads the battle scene, which builds a fresh controller and starts
    // anew. In the daily game: today's daily game again, and the stored normal game stays.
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

    // The daily game (services/DailyGame.h) is a battle of its own: it is never stored, and it leaves
    // the stored normal game, the record and the play count as they were.
    bool IsDailyGame() const { return dailyDate_.has_value(); }
    // Its UTC date "YYYY-MM-DD"; empty in the normal game.
    std::string DailyDate() const { return dailyDate_.value_or(""); }
    // The best score of the game in play: the record, or the daily game's own best.
    std::int64_t GetBestScore() const;
    void SetBestScore(std::int64_t score);
    // Reloads the battle with the daily game of that date. From the normal game, that game is stored
    // first, as a pause stores it, so that it goes on afterwards.
    void PlayDailyGame(const std::string& date);
    // The button between the two games: today's daily game, or from it back to the normal game.
    void SwitchGame();

    // The last snapshot of the game as the saved game's document; none before the first one of a new
    // game.
    std::optional<engine::JsonValue> CurGameData() const;

protected:
    // Written by the rules of BattleCtrl, the other half of this controller.
    GameState curGameState = GameState::WaittingInput;
    bool didUseContinue = false;
    bool isTutorial = false;
    std::optional<std::string> dailyDate_;
    // Taken at every move, or the document a restored game was read from, kept as it was read.
    std::variant<std::monostate, GameSnapshot, engine::JsonValue> curGameData;
};

}  // namespace hexfuse
