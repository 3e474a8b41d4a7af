#pragma once
// Which UI widgets lie under a screen point, and the order in which canvases draw them.

#include <vector>

#include "platform/Math.h"

namespace engine {

class Engine;
class Graphic;
class Button;
class GameObject;

namespace Ui {
// Every graphic in draw order: canvases by sort order, then each canvas's subtree depth first.
std::vector<Graphic*> DrawOrder(Engine& engine);
// Graphics under the screen point that take touches, topmost first.
std::vector<Graphic*> RaycastAll(Engine& engine, Vec2 screen);
bool IsPointerOverUi(Engine& engine);
// The active, interactable button that a press at the screen point reaches (through the topmost
// graphic and its parents), or nullptr.
Button* ButtonAt(Engine& engine, Vec2 screen);
// ButtonAt for each of the points, with the scene walked once for them all: one entry per point.
std::vector<Button*> ButtonsAt(Engine& engine, const std::vector<Vec2>& screens);
// The active buttons that a tap on their own centre reaches (not covered, not behind a blocking group),
// in the order they were made.
std::vector<Button*> ReachableButtons(Engine& engine);
// Screen position of a widget's centre.
Vec2 ScreenCenterOf(const GameObject& widget);
}  // namespace Ui

}  // namespace engine
