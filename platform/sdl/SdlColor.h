#pragma once
// The engine's colours (components from 0 to 1) as SDL's bytes.

#include <SDL.h>

#include <cmath>

#include "platform/Math.h"

namespace engine {

inline Uint8 ColorByte(float component) {
    return static_cast<Uint8>(std::lround(Clamp01(component) * 255.f));
}

// The colour with its alpha replaced by alpha (a group's fade already applied).
inline SDL_Color ToSdlColor(Color color, float alpha) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(alpha)};
}

// Tints a white texture: colour and alpha modulation for the next copy.
inline void TintTexture(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

}  // namespace engine
