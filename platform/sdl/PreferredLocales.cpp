#include "platform/sdl/PreferredLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> locales;
    // Needs no SDL_Init: a headless run asks too, and answers the same as a window.
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list)
        return locales;
    for (const SDL_Locale* locale = list; locale->language; ++locale)
        locales.push_back(std::string(locale->language) +
                          (locale->country ? "_" + std::string(locale->country) : ""));
    SDL_free(list);
    return locales;
}

}  // namespace engine
