#pragma once
// Draws the world's sprite renderers through the main camera: sorting layers in the scene's order, then
// order in layer, then creation.

#include <SDL.h>

#include <vector>

#include "platform/Math.h"

namespace engine {

class Engine;
class SpriteRenderer;
class SvgTextures;
struct Sprite;

class SpriteDrawing {
public:
    SpriteDrawing(SDL_Renderer* renderer, SvgTextures& textures) : renderer_(renderer), textures_(textures) {}
    void Draw(Engine& engine);

private:
    // Draws an unturned sprite's visible part pixel for pixel; false when it is too small for that or the
    // part is not ready (the caller draws it as usual).
    bool DrawPart(const Sprite& sprite, const SDL_Rect& target, Vec2 screen, SDL_Color color);

    struct Item {
        int layer;
        int order;
        SpriteRenderer* sprite;
    };
    SDL_Renderer* renderer_;
    SvgTextures& textures_;
    std::vector<Item> items_;  // kept between frames to spare the allocation
};

}  // namespace engine
