#include "platform/sdl/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/render/Sprite.h"

namespace engine {
namespace {

// Below this many pixels a raster is one job: a band costs a parse of the whole document.
constexpr int kBandPixels = 96 * 1024;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

// The document drawn at exactly width x height pixels into rows [top, top + height) of out, scaled
// uniformly as SDL_image does (pixels it does not reach stay clear).
bool RasteriseInto(const std::string& svg, int width, int height, Raster& out, int top, int left,
                   std::string& error) {
    SDL_RWops* file = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
    if (file)
        SDL_RWclose(file);
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    const int rows = std::min(height, surface->h), columns = std::min(width, surface->w);
    for (int y = 0; y < rows; ++y) {
        const auto* from = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32* to = out.pixels.data() + static_cast<std::size_t>(top + y) * out.width + left;
        // SDL_image answers RGBA bytes; the renderer's textures are ARGB words.
        for (int x = 0; x < columns; ++x, from += 4)
            to[x] = Uint32(from[3]) << 24 | Uint32(from[0]) << 16 | Uint32(from[1]) << 8 | from[2];
    }
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace

bool IsOpaque(const Raster& raster) {
    return std::all_of(raster.pixels.begin(), raster.pixels.end(), [](Uint32 p) { return p >> 24 == 0xff; });
}

std::string CropSvg(const std::string& svg, Vec2 designSize, float x, float y, float width, float height) {
    const auto start = svg.find("<svg");
    if (start == std::string::npos)
        return {};
    const auto end = svg.find('>', start);
    if (end == std::string::npos)
        return {};
    std::string root = svg.substr(start, end - start);
    // The view box maps the design size onto the document's own units.
    float box[4] = {0, 0, designSize.x, designSize.y};
    static const std::regex viewBox(R"re(\sviewBox\s*=\s*"([^"]*)")re");
    std::smatch found;
    if (std::regex_search(root, found, viewBox)) {
        std::string numbers = found[1].str();
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        std::istringstream in(numbers);
        float parsed[4];
        if (in >> parsed[0] >> parsed[1] >> parsed[2] >> parsed[3] && parsed[2] > 0 && parsed[3] > 0)
            std::copy(parsed, parsed + 4, box);
    }
    static const std::regex sizes(R"re(\s(width|height|viewBox)\s*=\s*"[^"]*")re");
    root = std::regex_replace(root, sizes, "");
    const float unitsX = box[2] / designSize.x, unitsY = box[3] / designSize.y;
    const std::string narrowed = " width=\"" + Number(width) + "\" height=\"" + Number(height) +
                                 "\" viewBox=\"" + Number(box[0] + x * unitsX) + " " +
                                 Number(box[1] + y * unitsY) + " " + Number(width * unitsX) + " " +
                                 Number(height * unitsY) + "\"";
    root.insert(4, narrowed);
    return svg.substr(0, start) + root + svg.substr(end);
}

Raster RasteriseSvg(const std::string& svg, Vec2 designSize, const RasterRequest& request, int threads,
                    std::string& error) {
    const SDL_Point full = request.fullSize;
    if (full.x <= 0 || full.y <= 0 || designSize.x <= 0 || designSize.y <= 0) {
        error = "no size to draw at";
        return {};
    }
    // SDL_image keeps (leaks) what it parsed of a document without a size: such a one never reaches it.
    Vec2 ownSize;
    if (!ReadSvgSize(svg, ownSize)) {
        error = "no <svg> root element with a width and a height";
        return {};
    }
    const SDL_Rect part =
        request.part.w > 0 && request.part.h > 0 ? request.part : SDL_Rect{0, 0, full.x, full.y};
    Raster raster;
    raster.width = part.w;
    raster.height = part.h;
    raster.pixels.assign(static_cast<std::size_t>(part.w) * part.h, 0);
    const bool whole = part.x == 0 && part.y == 0 && part.w == full.x && part.h == full.y;
    const int bands = std::clamp(part.w * part.h / kBandPixels, 1, std::max(1, threads));
    if (whole && bands == 1) {
        if (!RasteriseInto(svg, full.x, full.y, raster, 0, 0, error))
            return {};
        return raster;
    }

    // Bands of whole rows, each the document narrowed to its rows: the same drawing, cut at pixel edges.
    const float scale = std::min(full.x / designSize.x, full.y / designSize.y);
    std::vector<std::string> errors(bands);
    std::vector<std::thread> workers;
    const auto band = [&](int i) {
        const int top = part.h * i / bands, rows = part.h * (i + 1) / bands - top;
        const std::string cropped =
            CropSvg(svg, designSize, part.x / scale, (part.y + top) / scale, part.w / scale, rows / scale);
        if (cropped.empty())
            errors[i] = "no <svg> root element";
        else
            RasteriseInto(cropped, part.w, rows, raster, top, 0, errors[i]);
    };
    for (int i = 1; i < bands; ++i)
        workers.emplace_back(band, i);
    band(0);
    for (std::thread& worker : workers)
        worker.join();
    for (const std::string& e : errors)
        if (!e.empty()) {
            error = e;
            return {};
        }
    return raster;
}

}  // namespace engine
