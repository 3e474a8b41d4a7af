#pragma once
// The rate dialog, offered over the game-over screen; it opens and closes without animation. Its never
// button shows on every third showing only.

#include "screens/MenuBaseCtrl.h"

namespace engine {
class GameObject;
}

namespace hexfuse {

class MenuRateCtrl : public MenuBaseCtrl {
public:
    // Counts the showing first, then decides on the never button.
    void Show() override;
    void Close() { Hide(); }

    void OnClickRate();
    void OnClickLater() { Close(); }
    void OnClickNever();

    // Set by the scene layout.
    engine::GameObject* neverRateBtn = nullptr;
};

}  // namespace hexfuse
