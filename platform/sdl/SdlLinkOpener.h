#pragma once
// Opens links with the system through SDL_OpenURL: the first link of the list whose scheme the system
// has an application for. A phone's store application takes its own scheme; a desktop usually has none
// for it and gets the web page instead.

#include "platform/services/LinkOpener.h"

namespace engine {

class SdlLinkOpener : public LinkOpener {
public:
    std::string Open(const std::vector<std::string>& links) override;

    // Whether this system has an application for the scheme.
    static bool SystemHandlesScheme(const std::string& scheme);
};

}  // namespace engine
