#pragma once
// What a player sees while a simulated rewarded video plays: a full-screen panel with the time left to
// the reward, a progress bar and a close button that ends the video early without reward. A real ad
// network draws its own video, so with any other provider the overlay stays hidden.

#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class SimulatedRewardedVideo;
class Text;
}  // namespace engine

namespace hexfuse {

class VideoOverlayCtrl : public engine::Component {
public:
    void OnFrame() override;
    void OnClickClose();

    // Set by the scene layout.
    engine::GameObject* panel = nullptr;
    engine::Text* countdownTxt = nullptr;
    engine::Image* progressImg = nullptr;

private:
    engine::SimulatedRewardedVideo* Video() const;
};

}  // namespace hexfuse
