#include "screens/MenuContinueCtrl.h"

#include "platform/GameObject.h"

namespace hexfuse {

void MenuContinueCtrl::Show() {
    gameObject().SetActive(true);
    GetDropdownAnim(0.5f);
}

}  // namespace hexfuse
