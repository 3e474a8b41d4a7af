/*
 * Maps a pressed key to an engine action. ActionForKey first rules out the full-screen keys, then
 * looks up the binding, and last drops auto-repeats of keys that do not move.
 */
#include "platform/sdl/KeyBindings.h"

namespace engine {
namespace {

bool IsMove(InputAction action) {
    return action == InputAction::Left || action == InputAction::Right || action == InputAction::Up ||
           action == InputAction::Down;
}

std::optional<InputAction> Bound(const SDL_Keysym& key) {
    // Tested ahead of the key symbol, so the back key is recognised whatever symbol comes with it.
    if (key.scancode == SDL_SCANCODE_AC_BACK)
        return InputAction::Back;
    // Symbols follow the keyboard layout, so the letter bindings go by the letter typed, not by
    // the key's place.
    switch (key.sym) {
        case SDLK_1:
        case SDLK_KP_1:
            return InputAction::PickBlock1;
        case SDLK_2:
        case SDLK_KP_2:
            return InputAction::PickBlock2;
        case SDLK_TAB:
            return InputAction::NextBlock;
        case SDLK_LEFT:
            return InputAction::Left;
        case SDLK_RIGHT:
            return InputAction::Right;
        case SDLK_UP:
            return InputAction::Up;
        case SDLK_DOWN:
            return InputAction::Down;
        case SDLK_r:
        case SDLK_SPACE:
            return InputAction::Turn;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return InputAction::Drop;
        case SDLK_ESCAPE:
            return InputAction::Close;
        case SDLK_AC_BACK:
            return InputAction::Back;
        case SDLK_h:
            return InputAction::RemoveCellItem;
        case SDLK_c:
            return InputAction::ChangeBlocksItem;
        case SDLK_s:
            return InputAction::Shop;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<InputAction> ActionForKey(const SDL_KeyboardEvent& key) {
    // Bound ignores modifiers, so without this test Alt+Enter would also come back as Drop.
    if (IsFullscreenToggle(key))
        return std::nullopt;
    const std::optional<InputAction> action = Bound(key.keysym);
    // Holding Left gives Left on every repeat, while holding Enter gives a single Drop.
    if (key.repeat && action && !IsMove(*action))
        return std::nullopt;
    return action;
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_F11)
        return true;
    // KMOD_ALT covers both the left and the right Alt.
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
}

}  // namespace engine
