#include "screens/MenuGameOverCtrl.h"

#include "battle/BattleCtrl.h"

namespace hexfuse {

void MenuGameOverCtrl::OnTouchBtnRestart() {
    if (BattleCtrl* battle = BattleCtrl::Instance())
        battle->Restart();
}

}  // namespace hexfuse
