#pragma once
// The player's answers to the rating prompt, as the game-over screen's rate offer reads them.

#include "services/Setting.h"

namespace hexfuse {

class SocialUtil {
public:
    static constexpr const char* KeyRated = Setting::SocialUtil_KeyRated;
    static constexpr const char* KeyNeverRate = Setting::SocialUtil_KeyNeverRate;

    static bool IsRated() { return Setting::GetBool(KeyRated, false); }
    static bool IsNeverRate() { return Setting::GetBool(KeyNeverRate, false); }
};

}  // namespace hexfuse
