#include "scenes/Palette.h"

namespace hexfuse {

using engine::Color;

// Hues walk from cool to warm to deep as the numbers grow, and the lightness differs between every pair
// of numbers (lightness 61, 77, 85, 71, 54, 44, 35), so the board also reads in greyscale and for the
// common colour-blindnesses; the digit is the primary cue. Each lower layer is the same hue, darker, for
// the tile's side.
const CellPalette& BoardPalette() {
    static const CellPalette palette{
        {
            {Color::Hex(0x3D98E3), Color::Hex(0x2A6CB0)},  // 1 blue
            {Color::Hex(0x78D25C), Color::Hex(0x4A9E38)},  // 2 green
            {Color::Hex(0xFBD04A), Color::Hex(0xCC9A1E)},  // 3 yellow
            {Color::Hex(0xF7963C), Color::Hex(0xC8621C)},  // 4 orange
            {Color::Hex(0xE64848), Color::Hex(0xAE2E36)},  // 5 red
            {Color::Hex(0xB8327C), Color::Hex(0x86215B)},  // 6 magenta
            {Color::Hex(0x573BB2), Color::Hex(0x39247F)},  // 7 violet
        },
        Color::Hex(0x5A5252),
        Color::Hex(0x3E3838),
        Color::Hex(0xA09696),
        Color::Hex(0xFFFFFF),
    };
    return palette;
}

}  // namespace hexfuse
