#pragma once
// The help dialog, a static page opened from the pause dialog, which stays open under it.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuTutorialCtrl : public MenuBaseCtrl {
public:
    void OnClickClose() { Hide(); }
};

}  // namespace hexfuse
