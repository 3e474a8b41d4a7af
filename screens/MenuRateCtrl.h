#pragma once
// The rate dialog, offered over the game-over screen; it opens and closes without animation.

#include "screens/MenuBaseCtrl.h"

namespace hexfuse {

class MenuRateCtrl : public MenuBaseCtrl {
public:
    void Close() { Hide(); }
    void OnClickLater() { Close(); }
};

}  // namespace hexfuse
