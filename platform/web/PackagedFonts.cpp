// The web build's fonts: a browser has no fontconfig, so the page's data package carries the UI's
// type family at a fixed place in the virtual file system.
#include <filesystem>

#include "platform/sdl/FontLookup.h"

namespace engine {

FontFiles FindUiFonts() {
    FontFiles files;
    std::error_code error;
    if (std::filesystem::is_regular_file("/fonts/Lato-Bold.ttf", error))
        files.bold = "/fonts/Lato-Bold.ttf";
    if (std::filesystem::is_regular_file("/fonts/Lato-Regular.ttf", error))
        files.regular = "/fonts/Lato-Regular.ttf";
    if (std::filesystem::is_regular_file("/fonts/ipaexg.ttf", error))
        files.fallback = "/fonts/ipaexg.ttf";
    return files;
}

}  // namespace engine
