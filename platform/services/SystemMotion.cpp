/*
 * Holds one flag for the whole process, false until the setter changes it.
 */
#include "platform/services/SystemMotion.h"

namespace engine {
namespace {

bool& Prefers() {
    static bool calm = false;
    return calm;
}

}  // namespace

bool SystemPrefersCalmMotion() {
    return Prefers();
}

void SetSystemPrefersCalmMotion(bool calm) {
    Prefers() = calm;
}

}  // namespace engine
