#pragma once
// The battle scene's UI: one canvas with the in-game header and the six dialogs, and the MenuCtrl that
// holds them. Scene data: the layout, colours and art of every menu.

namespace engine {
class Button;
class Engine;
class GameObject;
}  // namespace engine

namespace hexfuse {

class MenuCtrl;

struct BattleUi {
    engine::GameObject* canvas = nullptr;
    MenuCtrl* menus = nullptr;
    // The item buttons, whose clicks go to the battle controller's item handlers.
    engine::Button* removeCellBtn = nullptr;
    engine::Button* changeBlocksBtn = nullptr;
};

// Builds the canvas as one template, so every menu's creation step sees its finished layout.
BattleUi BuildBattleUi(engine::Engine& engine);

}  // namespace hexfuse
