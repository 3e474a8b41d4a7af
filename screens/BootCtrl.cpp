/*
 * The load is asked for from a routine, so OnStart returns before the scene changes.
 */
#include "screens/BootCtrl.h"

#include "platform/Engine.h"

namespace hexfuse {

void BootCtrl::OnStart() {
    StartRoutine(LoadBattleNextFrame());
}

engine::Routine BootCtrl::LoadBattleNextFrame() {
    co_await engine::NextFrame();
    engine().LoadScene("Battle");
}

}  // namespace hexfuse
