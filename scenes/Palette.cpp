#include "scenes/Palette.h"

namespace hexfuse {

using engine::Color;

// Hues walk from cool to warm to deep as the numbers grow, and the lightness steps too, so neighbouring
// numbers stay apart in greyscale. Each lower layer is the same hue, darker, for the tile's side.
const CellPalette& BoardPalette() {
    static const CellPalette palette{
        {
            {Color::Hex(0x8ED9B5), Color::Hex(0x4F9C7A)},  // 1 mint
            {Color::Hex(0x6DB6EC), Color::Hex(0x3A78AE)},  // 2 sky
            {Color::Hex(0xF6D166), Color::Hex(0xC39A2C)},  // 3 sunflower
            {Color::Hex(0xF39A5E), Color::Hex(0xBA6130)},  // 4 tangerine
            {Color::Hex(0xE9677E), Color::Hex(0xA83A52)},  // 5 rose
            {Color::Hex(0xA678DE), Color::Hex(0x6D45A6)},  // 6 violet
            {Color::Hex(0x4C62C9), Color::Hex(0x2B3A84)},  // 7 indigo
        },
        Color::Hex(0x6A6060),
        Color::Hex(0x3E3636),
        Color::Hex(0xB3AAAA),
        Color::Hex(0xFFFFFF),
    };
    return palette;
}

}  // namespace hexfuse
