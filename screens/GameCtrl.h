#pragma once
// The long-lived host of background routines (the remote score log runs its request on it). It lives in
// the boot scene next to DontDestroyOnLoad, so a reload of the battle scene never cuts a request short.

#include "platform/Component.h"

namespace hexfuse {

class GameCtrl : public engine::Component {
public:
    static GameCtrl* Instance() { return instance; }
    ~GameCtrl() override;

    void OnCreate() override { instance = this; }

private:
    static inline GameCtrl* instance = nullptr;
};

}  // namespace hexfuse
