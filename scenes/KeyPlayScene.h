#pragma once
// Scene data of playing with keys and gamepads: the board's target marks and the dialogs' focus ring.

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace hexfuse {

// The key-play controller on the battle controller's object, with its marks.
void AddKeyPlay(engine::GameObject& battle);
// The focus ring of the dialogs, on a canvas of its own over every other.
void BuildKeyFocus(engine::Engine& engine);

}  // namespace hexfuse
