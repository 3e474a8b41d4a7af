#pragma once
// Finds the UI's one type family through fontconfig: Lato, else whatever the system calls sans-serif.

#include <string>

namespace engine {

struct FontFiles {
    std::string bold;
    std::string regular;
};

// Font files for bold and regular text; a member is empty when fontconfig knows no font for it.
FontFiles FindUiFonts();

}  // namespace engine
