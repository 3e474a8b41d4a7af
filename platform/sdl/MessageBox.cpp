/*
 * Shows an SDL error box without a parent window and reports whether that succeeded.
 */
#include "platform/sdl/MessageBox.h"

#include <SDL.h>

namespace engine {

bool ShowErrorBox(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine
