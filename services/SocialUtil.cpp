/*
 * Sends the player to the game's store page and remembers the answers to the rate dialog. Rate
 * takes the package name from Setting, checks it and hands the links to the opener bound through
 * UseLinkOpener, which must therefore be bound before a page can open. The flags and the display
 * count live in the preferences store behind Setting, so this code caches none of them.
 */
#include "services/SocialUtil.h"

#include <limits>

#include "platform/Log.h"

namespace hexfuse {
namespace {

engine::ServiceSlot<engine::LinkOpener>& LinkSlot() {
    static engine::ServiceSlot<engine::LinkOpener> slot;
    return slot;
}

void OpenStorePage() {
    const std::string& package = Setting::PackageName();
    // The name comes from a settings file: nothing but a package name goes into a link.
    if (!Setting::IsPackageName(package)) {
        engine::Log::Error("SocialUtil: the package name \"" + package +
                           "\" is not a package name; no store page is opened");
        return;
    }
    engine::LinkOpener* opener = LinkSlot().Get();
    if (!opener) {
        engine::Log::Warning("SocialUtil: no link opener is bound; the store page is not opened");
        return;
    }
    opener->Open({SocialUtil::StoreLinkPrefix + package, SocialUtil::StoreWebPagePrefix + package});
}

}  // namespace

SocialUtil::LinkBinding SocialUtil::UseLinkOpener(engine::LinkOpener& opener) {
    return LinkSlot().Bind(opener);
}

void SocialUtil::Rate() {
    OpenStorePage();
    // OpenStorePage returns no result, so the flag is stored whether or not a page was opened.
    Setting::SetBool(KeyRated, true);
}

void SocialUtil::NeverRate() {
    Setting::SetBool(KeyNeverRate, true);
}

bool SocialUtil::IsRated() {
    return Setting::GetBool(KeyRated, false);
}

bool SocialUtil::IsNeverRate() {
    return Setting::GetBool(KeyNeverRate, false);
}

std::int32_t SocialUtil::GetRateDialogDisplayNum() {
    return Setting::Store().GetInt(KeyRateDialogDisplayNum, 0);
}

void SocialUtil::IncreaseRateDialogDisplayNum() {
    // A count at the top of the range stays there rather than wrapping to a negative one.
    const std::int32_t count = GetRateDialogDisplayNum();
    if (count < std::numeric_limits<std::int32_t>::max())
        Setting::Store().SetInt(KeyRateDialogDisplayNum, count + 1);
}

bool SocialUtil::ShouldDisplayNeverRateBtn() {
    // True for counts 0, 3, 6 and so on. A store without the key reads 0 and gives true, so it
    // matters whether a caller increases the count before or after asking.
    return GetRateDialogDisplayNum() % 3 == 0;
}

std::string SocialUtil::LastLink() {
    const engine::LinkOpener* opener = LinkSlot().Get();
    // An empty string when no opener is bound, without the warning that OpenStorePage logs.
    return opener ? opener->LastLink() : "";
}

}  // namespace hexfuse
