#pragma once
// The pause dialog: opened by the header's pause button or the back key, it drops in over the board;
// play goes on under it once it is pulled away.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuPauseCtrl : public MenuBaseCtrl {
public:
    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }

    void OnClickResume() { Hide(); }
    void OnClickRestart();
};

}  // namespace hexfuse
