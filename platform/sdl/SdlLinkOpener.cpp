#include "platform/sdl/SdlLinkOpener.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/services/SchemeHandlers.h"

namespace engine {

bool SdlLinkOpener::SystemHandlesScheme(const std::string& scheme) {
#if defined(__ANDROID__)
    // Android itself picks the application, and a phone without the store offers a browser.
    (void)scheme;
    return true;
#elif defined(__linux__) || defined(__FreeBSD__)
    return DesktopHandlesScheme(scheme, XdgFolders::FromEnvironment());
#else
    return scheme == "https" || scheme == "http";
#endif
}

std::string SdlLinkOpener::Open(const std::vector<std::string>& links) {
    for (const std::string& link : links) {
        // SDL hands the link to a launcher as one argument, never through a shell; the check keeps odd
        // characters (and a leading '-') away from it all the same.
        if (!IsPlainLink(link)) {
            Log::Warning("Not opening the link \"" + link + "\": it has characters a store link never has");
            continue;
        }
        if (!SystemHandlesScheme(SchemeOf(link)))
            continue;
        if (SDL_OpenURL(link.c_str()) != 0) {
            Log::Warning("Cannot open " + link + ": " + SDL_GetError());
            continue;
        }
        Remember(link);
        return link;
    }
    Log::Warning("No application on this system opens any of the store links");
    return "";
}

}  // namespace engine
