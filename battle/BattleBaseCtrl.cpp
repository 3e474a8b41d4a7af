#include "battle/BattleBaseCtrl.h"

#include "battle/SavedGameCheck.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/MenuCtrl.h"
#include "services/Setting.h"

namespace hexfuse {

void BattleBaseCtrl::Restart() {
    ClearGameData();
    engine().LoadScene("Battle");
}

void BattleBaseCtrl::GameOver() {
    if (MenuCtrl* menus = MenuCtrl::Instance())
        menus->menuGameOver->Show();
}

void BattleBaseCtrl::SaveGameData() {
    // A game that is over, and the tutorial, are never stored.
    if (curGameState == GameState::GameOver || isTutorial) {
        curGameData.reset();
        ClearGameData();
        return;
    }
    Setting::SetSavedGameData(curGameData ? curGameData->Dump() : "");
}

void BattleBaseCtrl::ClearGameData() {
    Setting::SetSavedGameData("");
}

bool BattleBaseCtrl::CanRestoreSavedGameData() {
    const std::string text = Setting::GetSavedGameData();
    if (text.empty())
        return false;
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(text);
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

}  // namespace hexfuse
