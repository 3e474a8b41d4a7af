// Build tool: rasterises the application's SVG icon to a square PNG of the given size, with the same
// SVG rasteriser the game uses for its art.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: render_icon SVG SIZE PNG\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::cerr << "render_icon: bad size " << argv[2] << "\n";
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* surface = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in)
        SDL_RWclose(in);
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
