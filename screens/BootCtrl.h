#pragma once
// The boot scene's one behaviour: wait one frame, then load the battle scene.

#include "platform/Component.h"

namespace hexfuse {

class BootCtrl : public engine::Component {
public:
    void OnStart() override;

private:
    engine::Routine LoadBattleNextFrame();
};

}  // namespace hexfuse
