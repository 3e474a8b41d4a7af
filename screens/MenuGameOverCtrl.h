#pragma once
// The screen of a game that has ended for good; it is never closed, its restart reloads the battle scene.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuGameOverCtrl : public MenuBaseCtrl {
public:
    void OnTouchBtnRestart();
};

}  // namespace hexfuse
