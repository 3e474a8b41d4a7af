/*
 * Shows the stored settings and lets each switch flip one of them at once. OnActivate refreshes
 * the switches and the daily label, which can have changed while the dialog was off, so Show need
 * only activate it and start the drop-in. A switch writes its setting first and then redraws from
 * what is stored.
 */
#include "screens/MenuPauseCtrl.h"

#include "battle/BattleCtrl.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "screens/MenuCtrl.h"
#include "services/AudioCtrl.h"
#include "services/Setting.h"
#include "services/Strings.h"

namespace hexfuse {

void MenuPauseCtrl::OnActivate() {
    UpdateSoundDisplay();
    UpdateCalmMotionDisplay();
    const bool daily = BattleCtrl::Instance()->IsDailyGame();
    // The label names where the button leads, so it has to agree with SwitchGame, which leaves the
    // current kind of game for the other.
    dailyTxt->SetText(Strings::Text(daily ? TextId::DailyBackToGame : TextId::DailyGameName));
}

void MenuPauseCtrl::Show() {
    gameObject().SetActive(true);
    GetDropdownAnim(0);
}

void MenuPauseCtrl::UpdateSoundDisplay() {
    // Without an AudioCtrl the sound is shown as off.
    const bool on = AudioCtrl::Instance() && AudioCtrl::Instance()->IsEnableEffect();
    soundOnImg->gameObject().SetActive(on);
    soundOffImg->gameObject().SetActive(!on);
}

void MenuPauseCtrl::UpdateCalmMotionDisplay() {
    const bool calm = Setting::IsCalmMotion();
    calmOnImg->gameObject().SetActive(calm);
    calmOffImg->gameObject().SetActive(!calm);
}

void MenuPauseCtrl::OnClickCalmMotion() {
    Setting::SetCalmMotion(!Setting::IsCalmMotion());
    UpdateCalmMotionDisplay();
}

void MenuPauseCtrl::OnClickSound() {
    AudioCtrl* audio = AudioCtrl::Instance();
    audio->SetEnableEffect(!audio->IsEnableEffect());
    UpdateSoundDisplay();
}

void MenuPauseCtrl::OnClickRestart() {
    BattleCtrl::Instance()->Restart();
}

void MenuPauseCtrl::OnClickDaily() {
    BattleCtrl::Instance()->SwitchGame();
}

void MenuPauseCtrl::OnClickTutorial() {
    MenuCtrl::Instance()->menuTutorial->Show();
}

void MenuPauseCtrl::OnClickStatistics() {
    MenuCtrl::Instance()->menuStatistics->Show();
}

}  // namespace hexfuse
