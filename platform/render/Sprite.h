#pragma once
// Art by name. A sprite is one SVG file of the asset folder; its design size (the SVG's width and height,
// 100 design pixels to a world unit) is known without a window, so layout is the same headless.

#include <map>
#include <string>

#include "platform/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    std::string path;
    Vec2 designSize;  // pixels at 100 to a world unit
    Vec2 WorldSize() const { return designSize * 0.01f; }
};

class SpriteLibrary {
public:
    // Reads the design size of every .svg in folder; returns how many were found.
    int LoadFolder(const std::string& folder);
    // The sprite of that name, or nullptr (with an error line, once per name).
    const Sprite* Get(const std::string& name) const;
    const std::map<std::string, Sprite>& All() const { return sprites_; }

private:
    std::map<std::string, Sprite> sprites_;
};

// Reads width and height from an SVG document's root element; false when they are missing.
bool ReadSvgSize(const std::string& svgText, Vec2& size);

}  // namespace engine
