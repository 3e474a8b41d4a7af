#pragma once
// Draws the world's sprite renderers through the main camera: sorting layers in the scene's order, then
// order in layer, then creation.

#include <SDL.h>

#include <vector>

namespace engine {

class Engine;
class SpriteRenderer;
class SvgTextures;

class SpriteDrawing {
public:
    SpriteDrawing(SDL_Renderer* renderer, SvgTextures& textures) : renderer_(renderer), textures_(textures) {}
    void Draw(Engine& engine);

private:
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
