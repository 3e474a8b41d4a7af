/*
 * Puts the battle scene's menus in their starting state and tells callers whether a dialog is
 * open, both by going through the one list that Dialogs builds from the layout's pointers.
 */
#include "screens/MenuCtrl.h"

#include "platform/GameObject.h"

namespace hexfuse {

std::array<MenuBaseCtrl*, 7> MenuCtrl::Dialogs() const {
    return {menuContinue, menuGameOver, menuPause, menuRate, menuShop, menuStatistics, menuTutorial};
}

void MenuCtrl::OnStart() {
    if (menuBattle)
        menuBattle->gameObject().SetActive(true);
    for (MenuBaseCtrl* dialog : Dialogs())
        if (dialog)
            dialog->gameObject().SetActive(false);
}

// A pointer the layout left null counts as closed, while a dialog still being pulled up counts as
// open until it is deactivated.
bool MenuCtrl::IsNoMenuShowing() const {
    for (const MenuBaseCtrl* dialog : Dialogs())
        if (dialog && dialog->gameObject().ActiveSelf())
            return false;
    return true;
}

std::array<std::pair<std::string_view, const MenuBaseCtrl*>, 8> MenuCtrl::Menus() const {
    return {{{"menuBattle", menuBattle},
             {"menuContinue", menuContinue},
             {"menuGameOver", menuGameOver},
             {"menuPause", menuPause},
             {"menuRate", menuRate},
             {"menuShop", menuShop},
             {"menuStatistics", menuStatistics},
             {"menuTutorial", menuTutorial}}};
}

}  // namespace hexfuse
