#pragma once
// The simulated rewarded video's full-screen overlay: a canvas of its own over every other, kept for
// the whole run with the advertising wrapper.

namespace engine {
class GameObject;
}

namespace hexfuse {

// A template: fills root with the overlay's canvas and its VideoOverlayCtrl.
void VideoOverlayTemplate(engine::GameObject& root);

}  // namespace hexfuse
