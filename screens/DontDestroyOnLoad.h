#pragma once
// Keeps its object, a root of the boot scene, alive across every later scene load.

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hexfuse {

class DontDestroyOnLoad : public engine::Component {
public:
    void OnCreate() override { gameObject().DontDestroyOnLoad(); }
};

}  // namespace hexfuse
