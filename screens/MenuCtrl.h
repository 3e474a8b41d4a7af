#pragma once
// Holds the eight menus of the battle scene and knows whether a dialog is open. At its start step the
// header comes on and the seven dialogs go off. Callers reach the menus through it, so it brings their
// declarations along.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuContinueCtrl.h"
#include "screens/MenuGameOverCtrl.h"
#include "screens/MenuPauseCtrl.h"
#include "screens/MenuRateCtrl.h"
#include "screens/MenuShopCtrl.h"
#include "screens/MenuStatisticsCtrl.h"
#include "screens/MenuTutorialCtrl.h"

namespace hexfuse {

class MenuCtrl : public engine::Component, public engine::SingleInstance<MenuCtrl, "MenuCtrl"> {
public:
    void OnStart() override;

    // True when none of the seven dialogs is active; the header does not count.
    bool IsNoMenuShowing() const;
    // The score of the game in progress, which the header holds and shows.
    std::int64_t Score() const { return menuBattle->scoreVal; }

    // Every menu with its field name, header first, for the driver's state line.
    std::array<std::pair<std::string_view, const MenuBaseCtrl*>, 8> Menus() const;
    // The seven dialogs, in the order the start step turns them off.
    std::array<MenuBaseCtrl*, 7> Dialogs() const;

    // Set by the scene layout.
    MenuBattleCtrl* menuBattle = nullptr;
    MenuContinueCtrl* menuContinue = nullptr;
    MenuGameOverCtrl* menuGameOver = nullptr;
    MenuPauseCtrl* menuPause = nullptr;
    MenuRateCtrl* menuRate = nullptr;
    MenuShopCtrl* menuShop = nullptr;
    MenuStatisticsCtrl* menuStatistics = nullptr;
    MenuTutorialCtrl* menuTutorial = nullptr;

private:
};

}  // namespace hexfuse
