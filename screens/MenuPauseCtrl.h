#pragma once
// The pause dialog: opened by the header's pause button or the back key, it drops in over the board with
// resume, restart, the way between the normal game and the daily game, the sound and calm motion
// switches, the statistics and the help page; play goes on under it once it is pulled away.

#include "screens/MenuBaseCtrl.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace hexfuse {

class MenuPauseCtrl : public MenuBaseCtrl {
public:
    void OnActivate() override;

    void Show() override;
    void Hide() override { PullUpAndDeactivate(); }
    // Exactly one of the two images is shown: the stored switch.
    void UpdateSoundDisplay();
    void UpdateCalmMotionDisplay();

    void OnClickSound();
    void OnClickCalmMotion();
    void OnClickResume() { Hide(); }
    void OnClickRestart();
    // Today's daily game, or from it back to the normal game, which goes on where it was left.
    void OnClickDaily();
    // The help page and the statistics open over this dialog, which stays open under them.
    void OnClickTutorial();
    void OnClickStatistics();

    // Set by the scene layout.
    engine::Image* soundOnImg = nullptr;
    engine::Image* soundOffImg = nullptr;
    engine::Image* calmOnImg = nullptr;
    engine::Image* calmOffImg = nullptr;
    engine::Text* dailyTxt = nullptr;
};

}  // namespace hexfuse
