#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

namespace engine::web {
namespace {

void (*visibilityCallback)(bool) = nullptr;

EM_BOOL HandleVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (visibilityCallback)
        visibilityCallback(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void SaveStorage() {
    EM_ASM({ Module.hexfuseSaveStorage(); });
}

void OnVisibilityChange(void (*callback)(bool hidden)) {
    visibilityCallback = callback;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, HandleVisibility);
}

void PushAppLifecycle(bool background) {
    SDL_Event event{};
    event.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&event);
}

void ReportFirstFrame() {
    EM_ASM({ Module.hexfuseFirstFrame(); });
}

std::string UrlParameter(const std::string& name) {
    // Pointers are 32 bits in this build, so the string's address comes back as an int.
    char* value = reinterpret_cast<char*>(EM_ASM_INT(
        {
            const found = new URLSearchParams(location.search).get(UTF8ToString($0)) || "";
            const size = lengthBytesUTF8(found) + 1;
            const text = _malloc(size);
            stringToUTF8(found, text, size);
            return text;
        },
        name.c_str()));
    std::string result = value ? value : "";
    std::free(value);
    return result;
}

}  // namespace engine::web
