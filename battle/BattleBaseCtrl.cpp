/*
 * Decides which game a battle plays next and what becomes of the stored one. A change of game
 * never rebuilds the board in place: the choice is left with GameCtrl, the scene is loaded again,
 * and the new controller picks the choice up when it starts. The daily game returns early from
 * saving and clearing, which is what keeps the stored normal game intact.
 */
#include "battle/BattleBaseCtrl.h"

#include "battle/SavedGameCheck.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/GameCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"

namespace hexfuse {

void BattleBaseCtrl::Restart() {
    if (IsDailyGame()) {
        PlayDailyGame(DailyGame::Today());
        return;
    }
    // Has to come before the new battle starts, which would otherwise find the stored game and
    // restore it.
    ClearGameData();
    engine().LoadScene("Battle");
}

void BattleBaseCtrl::GameOver() {
    MenuCtrl::Instance()->menuGameOver->Show();
}

void BattleBaseCtrl::SaveGameData() {
    // The store's game is the normal one, kept for when the daily game is over.
    if (IsDailyGame())
        return;
    // A game that is over, and the tutorial, are never stored.
    if (curGameState == GameState::GameOver || isTutorial) {
        // The snapshot is dropped too, so that CurGameData no longer offers the finished game.
        curGameData = std::monostate();
        ClearGameData();
        return;
    }
    const std::optional<engine::JsonValue> doc = CurGameData();
    // With no snapshot yet, the empty string is stored, which CanRestoreSavedGameData reads as no
    // game.
    Setting::SetSavedGameData(doc ? doc->Dump() : "");
}

std::optional<engine::JsonValue> BattleBaseCtrl::CurGameData() const {
    if (const GameSnapshot* snapshot = std::get_if<GameSnapshot>(&curGameData))
        return ToJson(*snapshot);
    // A restored game with no move since has no snapshot; its document is returned as it was read.
    if (const engine::JsonValue* restored = std::get_if<engine::JsonValue>(&curGameData))
        return *restored;
    return std::nullopt;
}

void BattleBaseCtrl::ClearGameData() {
    if (IsDailyGame())
        return;
    Setting::SetSavedGameData("");
}

bool BattleBaseCtrl::CanRestoreSavedGameData() {
    const std::string text = Setting::GetSavedGameData();
    if (text.empty())
        return false;
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(text);
    // An empty fault means the document can be restored; SavedGameFault sees only text that
    // parsed.
    const std::string fault =
        !parsed.ok ? "it is not JSON (" + parsed.error + ")" : SavedGameFault(parsed.value);
    if (fault.empty())
        return true;
    const std::string kept = Setting::KeepAsideSavedGameData(text);
    engine::Log::Warning(
        "Saved game not restored: " + fault + "; a new game starts" +
        (kept.empty() ? std::string(" (the text could not be kept)") : ", the text is kept as " + kept));
    return false;
}

std::int64_t BattleBaseCtrl::GetBestScore() const {
    return IsDailyGame() ? DailyGame::GetBest() : Setting::GetRecord();
}

void BattleBaseCtrl::SetBestScore(std::int64_t score) {
    if (IsDailyGame())
        DailyGame::SetBest(score);
    else
        Setting::SetRecord(score);
}

void BattleBaseCtrl::PlayDailyGame(const std::string& date) {
    // Does nothing when a daily game is already in play, so the normal game stored earlier
    // survives.
    SaveGameData();
    // The false keeps this battle out of the play count.
    GameCtrl::Instance()->PlayNext({date, false});
    engine().LoadScene("Battle");
}

void BattleBaseCtrl::SwitchGame() {
    if (!IsDailyGame()) {
        PlayDailyGame(DailyGame::Today());
        return;
    }
    // No date means the normal game, which the new battle restores from what PlayDailyGame stored.
    GameCtrl::Instance()->PlayNext({std::nullopt, false});
    engine().LoadScene("Battle");
}

}  // namespace hexfuse
