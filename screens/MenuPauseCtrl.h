#pragma once
// The pause dialog: opened by the header's pause button or the back key, it drops in over the board with
// the sound switch, resume, restart and the help page; play goes on under it once it is pulled away.

#include "screens/MenuBaseCtrl.h"

namespace engine {
class Image;
}

namespace hexfuse {

class MenuPauseCtrl : public MenuBaseCtrl {
public:
    void OnActivate() override { UpdateSoundDisplay(); }

    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }
    // Exactly one of the two images is shown: the stored switch.
    void UpdateSoundDisplay();

    void OnClickSound();
    void OnClickResume() { Hide(); }
    void OnClickRestart();
    // The help page opens over this dialog, which stays open under it.
    void OnClickTutorial();

    // Set by the scene layout.
    engine::Image* soundOnImg = nullptr;
    engine::Image* soundOffImg = nullptr;
};

}  // namespace hexfuse
