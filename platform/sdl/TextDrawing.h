#pragma once
// Text through SDL_ttf. Each string is rendered once, white, at its pixel size and kept as a texture
// that colour modulation tints; textures unused for a while are dropped. A string with a character the
// UI's type family has no glyph for (Japanese) is drawn whole in the fallback font, emboldened when bold.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/sdl/FontLookup.h"
#include "platform/ui/Graphic.h"

namespace engine {

// What shapes a text's texture; colour is left out, so every colour shares one texture.
struct TextStyle {
    int pixelSize = 0;
    bool bold = true;
    TextAlign align = TextAlign::Center;
    // Lines longer than this many pixels wrap between words; a line without a space to wrap at shrinks.
    int wrapWidth = 0;
    // The box's height in pixels (0: any): a long line in a box of one line's height shrinks rather than
    // wraps, and wrapped lines taller than the box shrink until they fit it.
    int boxHeight = 0;
};

class TextDrawing {
public:
    // Throws SdlStartError when a font file cannot be opened.
    TextDrawing(SDL_Renderer* renderer, FontFiles fonts);
    ~TextDrawing();
    TextDrawing(const TextDrawing&) = delete;
    TextDrawing& operator=(const TextDrawing&) = delete;

    // Draws the text in box (screen pixels) as aligned, centred vertically, its texture scaled by scale
    // and turned clockwise by degrees about the box's centre.
    void Draw(const std::string& text, const TextStyle& style, SDL_FRect box, Vec2 scale, float degrees,
              SDL_Color color);
    // Drops the textures not drawn for a while; called once a frame.
    void EndFrame();
    // Whether the font that draws this text has a glyph for each of its characters.
    bool HasGlyphs(const std::string& text, bool bold) const;

private:
    enum class Face { Bold, Regular, Fallback };
    struct Rendered {
        SDL_Texture* texture;
        int width, height;
        std::uint64_t lastFrame;
    };
    // The face that draws the text: the type family's, or the fallback when the family lacks a glyph.
    Face FaceFor(const std::string& text, bool bold) const;
    bool Provides(Face face, const std::string& text) const;
    const std::string& File(Face face) const;
    TTF_Font* Font(Face face, bool bold, int pixelSize);
    const Rendered* Get(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontFiles files_;
    // Each face at one size, to ask which glyphs it has.
    std::map<Face, TTF_Font*> probes_;
    std::map<std::tuple<Face, bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Rendered> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
