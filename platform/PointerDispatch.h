#pragma once
// Turns the frame's pointer changes into reports: a press on a collider reaches the PointerHandler
// components of its object, and the release that ends it reaches them wherever the pointer then is;
// a press and release on the same UI button clicks it. Colliders do not look at the UI: whoever wants
// the UI to win asks Ui::IsPointerOverUi, as a finger on a button over the board would.

#include "platform/GameObject.h"
#include "platform/Handle.h"

namespace engine {

class Button;
class Engine;

class PointerDispatch {
public:
    void Deliver(Engine& engine);

private:
    static void ForEachHandler(GameObject& object, bool down);
    Handle<GameObject> pressedObject_;
    Handle<Button> pressedButton_;
};

}  // namespace engine
