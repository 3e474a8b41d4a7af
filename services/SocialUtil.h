#pragma once
// The bookkeeping of the request to rate the game in the application store: whether the player rated,
// asked never to be asked again, and how often the rate dialog has been shown; and the opening of the
// game's store page, through the link opener the app binds with UseLinkOpener at start.

#include <cstdint>
#include <string>

#include "platform/services/LinkOpener.h"
#include "platform/services/ServiceSlot.h"
#include "services/Setting.h"

namespace hexfuse {

class SocialUtil {
public:
    static constexpr const char* KeyRated = Setting::SocialUtil_KeyRated;
    static constexpr const char* KeyNeverRate = Setting::SocialUtil_KeyNeverRate;
    static constexpr const char* KeyRateDialogDisplayNum = Setting::SocialUtil_KeyRateDialogDisplayNum;
    // The store application's link and the same page on the web, each followed by the package name.
    static constexpr const char* StoreLinkPrefix = "market://details?id=";
    static constexpr const char* StoreWebPagePrefix = "https://play.google.com/store/apps/details?id=";

    using LinkBinding = engine::ServiceSlot<engine::LinkOpener>::Binding;
    // Keep the returned binding for as long as the opener lives.
    static LinkBinding UseLinkOpener(engine::LinkOpener& opener);

    // Opens the game's store page (the web page where no application takes the store's own link) and
    // remembers that the player was sent there, whether or not the page could be opened.
    static void Rate();
    static void NeverRate();
    static bool IsRated();
    static bool IsNeverRate();
    static std::int32_t GetRateDialogDisplayNum();
    static void IncreaseRateDialogDisplayNum();
    // The count is divisible by 3: the 3rd, 6th, 9th ... showing.
    static bool ShouldDisplayNeverRateBtn();

    // The last link the game asked the system to open; empty when none.
    static std::string LastLink();
};

}  // namespace hexfuse
