#pragma once
// What the renderer has drawn, as a PNG file at the output's pixel size. Read it after drawing and
// before presenting: after SDL_RenderPresent the back buffer's content is undefined.

#include <SDL.h>

#include <string>

namespace engine {

// Writes the renderer's current drawing to path (making its folder); false with a reason otherwise.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace engine
