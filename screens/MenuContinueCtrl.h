#pragma once
// The one revive a game offers when no block fits any more; its panel drops in half a second late.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuContinueCtrl : public MenuBaseCtrl {
public:
    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }

    void OnTouchBtn_Close() { Hide(); }
};

}  // namespace hexfuse
