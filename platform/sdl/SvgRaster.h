#pragma once
// SVG art to pixels, away from the renderer so that it can run on any thread. A raster is made at an
// exact pixel size, over the whole picture or over a part of it (the part of a large sprite that shows
// on the screen), and a large one is cut in bands rasterised side by side on worker threads.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace engine {

struct Raster {
    int width = 0;
    int height = 0;
    // ARGB8888 rows of `width` pixels, top first: the software renderer's own format, so copies need no
    // conversion.
    std::vector<Uint32> pixels;
    bool Empty() const { return pixels.empty(); }
};

// Which pixels of the picture drawn at fullSize pixels: `part` within it (the whole of it when empty).
struct RasterRequest {
    SDL_Point fullSize{0, 0};
    SDL_Rect part{0, 0, 0, 0};
    bool operator==(const RasterRequest& o) const {
        return fullSize.x == o.fullSize.x && fullSize.y == o.fullSize.y && SDL_RectEquals(&part, &o.part);
    }
};

// Every pixel fully covered.
bool IsOpaque(const Raster& raster);

// Rasterises the SVG document (its text, of design size `designSize`) as asked; empty with why in error
// when the document cannot be drawn. Uses up to `threads` threads for a large raster.
Raster RasteriseSvg(const std::string& svg, Vec2 designSize, const RasterRequest& request, int threads,
                    std::string& error);

// The same document drawn over a part of it: the root's size and view box narrowed to `part`, which is
// given in design units. Empty when the document has no root element.
std::string CropSvg(const std::string& svg, Vec2 designSize, float x, float y, float width, float height);

}  // namespace engine
