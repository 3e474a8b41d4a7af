#pragma once
// Whether the system asks applications for less motion (the browser's prefers-reduced-motion). The
// platform's start sets it where the system has such a setting; elsewhere it stays false.

namespace engine {

bool SystemPrefersCalmMotion();
void SetSystemPrefersCalmMotion(bool calm);

}  // namespace engine
