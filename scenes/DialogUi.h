#pragma once
// The layout of the seven dialogs of the battle scene, one builder each, all on the shared frame: a dimmer
// over the whole screen and a rounded panel that the menu drops in and pulls up.

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace hexfuse {

class MenuBaseCtrl;
class MenuContinueCtrl;
class MenuGameOverCtrl;
class MenuPauseCtrl;
class MenuRateCtrl;
class MenuShopCtrl;
class MenuStatisticsCtrl;
class MenuTutorialCtrl;

// Fills a dialog's root (which carries the menu) with the dimmer and the panel, sets the menu's
// dialogBg, dialogContainerRt and bgsToChangeColor, and returns the panel for the dialog's content.
engine::GameObject& BuildDialogFrame(engine::GameObject& root, MenuBaseCtrl& menu, engine::Vec2 panelSize,
                                     const std::string& title);

// A round close button in the panel's top right corner, the one Escape presses.
void CloseButton(engine::GameObject& panel, const std::string& owner, const std::string& handler,
                 std::function<void()> call);

// ContinueDialogUi.cpp, GameOverUi.cpp and StatisticsDialogUi.cpp.
MenuContinueCtrl& BuildContinueDialog(engine::GameObject& canvas);
MenuGameOverCtrl& BuildGameOverDialog(engine::GameObject& canvas);
MenuPauseCtrl& BuildPauseDialog(engine::GameObject& canvas);
MenuRateCtrl& BuildRateDialog(engine::GameObject& canvas);
MenuShopCtrl& BuildShopDialog(engine::GameObject& canvas);
MenuStatisticsCtrl& BuildStatisticsDialog(engine::GameObject& canvas);
MenuTutorialCtrl& BuildTutorialDialog(engine::GameObject& canvas);

}  // namespace hexfuse
