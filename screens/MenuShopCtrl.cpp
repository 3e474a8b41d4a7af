#include "screens/MenuShopCtrl.h"

#include "platform/GameObject.h"

namespace hexfuse {

void MenuShopCtrl::Show() {
    gameObject().SetActive(true);
    GetDropdownAnim(0);
}

}  // namespace hexfuse
