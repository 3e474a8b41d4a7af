#pragma once
// Draws the canvases over the world, by sort order: images (stretched sprites, flat or rounded panels,
// horizontal and radial fills) and texts, each tinted by its colour and faded by its groups.

#include <SDL.h>

#include <vector>

#include "platform/Math.h"
#include "platform/sdl/CornerTextures.h"
#include "platform/sdl/SvgTextures.h"

namespace engine {

class Canvas;
class Engine;
class Image;
class RectTransform;
class Text;
class TextDrawing;

class UiDrawing {
public:
    UiDrawing(SDL_Renderer* renderer, SvgTextures& textures, TextDrawing& text)
        : renderer_(renderer), textures_(textures), text_(text), corners_(renderer) {}
    void Draw(Engine& engine);

private:
    // A widget's box on screen (pixels, y down) with its turn and the scale of its transforms.
    struct ScreenBox {
        Vec2 min, max;
        float degrees;
        Vec2 scale;
        Vec2 Center() const { return (min + max) * 0.5f; }
    };
    ScreenBox Place(const RectTransform& rect, const Canvas& canvas) const;
    void DrawImage(const Image& image, const ScreenBox& box, float canvasScale);
    void DrawText(const Text& text, const ScreenBox& box, float canvasScale);
    void DrawStretched(const SpriteTexture& texture, const ScreenBox& box, float fill, SDL_Color color);
    void DrawRounded(const ScreenBox& box, float radius, float fill, SDL_Color color);
    void DrawRing(const ScreenBox& box, float radius, float width, SDL_Color color);
    void DrawPolygon(const std::vector<Vec2>& polygon, const ScreenBox& box, SDL_Texture* texture,
                     SDL_Color color);

    SDL_Renderer* renderer_;
    SvgTextures& textures_;
    TextDrawing& text_;
    CornerTextures corners_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
