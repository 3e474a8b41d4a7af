// Build tool: rasterises the application's SVG icon to a square PNG of the given size, with the same
// SVG rasteriser the game uses for its art. With a ground colour (#rrggbb) the icon fills the middle
// 80% of a square of that colour, for systems that cut icons to their own shape (a web app's maskable
// icon keeps only a circle of 80% of its width).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The icon on a ground of red, green and blue, at 80% of size; null after an error.
SDL_Surface* onGround(SDL_Surface* icon, int size, unsigned rgb) {
    SDL_Surface* ground = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!ground)
        return nullptr;
    SDL_FillRect(ground, nullptr,
                 SDL_MapRGBA(ground->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 0xff));
    const int inset = size / 10;
    SDL_Rect middle{inset, inset, size - 2 * inset, size - 2 * inset};
    SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
    if (SDL_BlitScaled(icon, nullptr, ground, &middle) != 0) {
        SDL_FreeSurface(ground);
        return nullptr;
    }
    return ground;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: render_icon SVG SIZE PNG [#RRGGBB]\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::cerr << "render_icon: bad size " << argv[2] << "\n";
        return 2;
    }
    unsigned rgb = 0;
    char end = 0;
    if (argc == 5 && std::sscanf(argv[4], "#%6x%c", &rgb, &end) != 1) {
        std::cerr << "render_icon: bad ground colour " << argv[4] << "\n";
        return 2;
    }
    // A ground's icon is drawn at its final size, not scaled down from a bigger one.
    const int drawn = argc == 5 ? size - 2 * (size / 10) : size;
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, drawn, drawn) : nullptr;
    if (in)
        SDL_RWclose(in);
    if (surface && argc == 5) {
        SDL_Surface* grounded = onGround(surface, size, rgb);
        SDL_FreeSurface(surface);
        surface = grounded;
    }
    if (!surface) {
        std::cerr << "render_icon: cannot read " << argv[1] << ": " << SDL_GetError() << "\n";
        return 1;
    }
    const int saved = IMG_SavePNG(surface, argv[3]);
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::cerr << "render_icon: cannot write " << argv[3] << ": " << SDL_GetError() << "\n";
        return 1;
    }
    return 0;
}
