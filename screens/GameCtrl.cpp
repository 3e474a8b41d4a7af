/*
 * Clears the shared instance pointer on destruction, unless another object holds it.
 */
#include "screens/GameCtrl.h"

namespace hexfuse {

GameCtrl::~GameCtrl() {
    if (instance == this)
        instance = nullptr;
}

}  // namespace hexfuse
