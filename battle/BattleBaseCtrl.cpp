#include "battle/BattleBaseCtrl.h"

#include "platform/Engine.h"

namespace hexfuse {

void BattleBaseCtrl::Restart() {
    engine().LoadScene("Battle");
}

}  // namespace hexfuse
