#pragma once
// Finds the UI's one type family through fontconfig: Lato, else whatever the system calls sans-serif;
// and the font for what those lack, the Japanese kana and kanji.

#include <string>

namespace engine {

struct FontFiles {
    std::string bold;
    std::string regular;
    // Draws, in its one weight, a text with a character the two above have no glyph for. Empty: none.
    std::string fallback;
};

// Font files for bold and regular text and the fallback; a member is empty when fontconfig knows no
// font for it.
FontFiles FindUiFonts();

}  // namespace engine
