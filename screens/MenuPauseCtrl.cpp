#include "screens/MenuPauseCtrl.h"

#include "battle/BattleCtrl.h"
#include "platform/GameObject.h"

namespace hexfuse {

void MenuPauseCtrl::Show() {
    gameObject().SetActive(true);
    GetDropdownAnim(0);
}

void MenuPauseCtrl::OnClickRestart() {
    if (BattleCtrl* battle = BattleCtrl::Instance())
        battle->Restart();
}

}  // namespace hexfuse
