/*
 * Joins the game to the browser page in both directions. Outgoing calls run short pieces of
 * JavaScript, most of them functions that the page has put on Module, so those must exist before
 * the call. Incoming calls arrive at the C functions at the end and are passed to the handlers
 * kept in the three variables below; until a handler is set, its entry point does without it.
 */
#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <sstream>

namespace engine::web {
namespace {

void (*backgroundCallback)(bool) = nullptr;
std::function<std::string(const std::string&)> driver;
std::function<bool(float, float, float&, float&)> worldToScreen;

}  // namespace

void SaveStorage() {
    EM_ASM({ Module.hexfuseSaveStorage(); });
}

void OnBackground(void (*callback)(bool background)) {
    // Stored before the page starts watching, so that a report made at once already finds its
    // callback.
    backgroundCallback = callback;
    EM_ASM({
        Module.hexfuseWatchBackground(
            function(background) { Module._hexfuseBackground(background ? 1 : 0); });
    });
}

void PushAppLifecycle(bool background) {
    SDL_Event event{};
    event.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&event);
}

bool PrefersReducedMotion() {
    // A browser without matchMedia counts as having no such preference.
    return EM_ASM_INT({
               return typeof matchMedia == "function" &&
                              matchMedia("(prefers-reduced-motion: reduce)").matches
                          ? 1
                          : 0;
           }) == 1;
}

void ReportFirstFrame() {
    EM_ASM({ Module.hexfuseFirstFrame(); });
}

void ReportStartFailure(const std::string& why) {
    EM_ASM({ Module.hexfuseFailed(UTF8ToString($0)); }, why.c_str());
}

void SetPageLanguage(const std::string& code, const std::string& turnUpright) {
    // The strings' addresses are valid only during this call; UTF8ToString makes the page's own
    // copies. textContent shows the message as plain text, never as markup.
    EM_ASM(
        {
            document.documentElement.lang = UTF8ToString($0);
            document.getElementById('turn-text').textContent = UTF8ToString($1);
        },
        code.c_str(), turnUpright.c_str());
}

bool EventWaiting() {
    // SDL_HasEvents looks only at the queue, so input must be pumped into it first. Nothing is
    // removed: the events stay for the next poll.
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void RunMainLoop(void (*frame)()) {
    // Without simulating an endless loop: main returns, and everything it made must live on the heap.
    emscripten_set_main_loop(frame, 0, EM_FALSE);
}

void StopMainLoop() {
    emscripten_cancel_main_loop();
}

void RestMainLoop(double seconds) {
    EM_ASM({ Module.hexfuseRestFor($0); }, seconds);
}

void WakeMainLoop() {
    EM_ASM({ Module.hexfuseWake(); });
}

void SetDriver(std::function<std::string(const std::string& line)> handler) {
    // Setting an empty function takes the driver away again, and lines are then answered as before
    // the start.
    driver = std::move(handler);
}

void SetWorldToScreen(std::function<bool(float x, float y, float& screenX, float& screenY)> handler) {
    worldToScreen = std::move(handler);
}

// The script allocates the text with _malloc and this side frees it after copying. The size counts
// the closing zero, so "abc" takes 4 bytes. A missing parameter and an empty one both give "".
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

// The page's way in: plain C functions that the page calls through Module.ccall.
extern "C" {

// The answer is static so that its characters outlive the return; the next call overwrites them,
// so the caller must copy them first.
EMSCRIPTEN_KEEPALIVE const char* hexfuseDriverLine(const char* line) {
    static std::string error;
    // What the line asked of the game is answered in the frames that follow.
    engine::web::WakeMainLoop();
    error = engine::web::driver ? engine::web::driver(line) : "the game has not started";
    return error.c_str();
}

// The callback hears of both directions, but only a return to the front wakes the loop.
EMSCRIPTEN_KEEPALIVE void hexfuseBackground(int background) {
    if (engine::web::backgroundCallback)
        engine::web::backgroundCallback(background != 0);
    if (!background)
        engine::web::WakeMainLoop();
}

EMSCRIPTEN_KEEPALIVE const char* hexfuseWorldToScreen(float x, float y) {
    static std::string answer;
    float screenX = 0, screenY = 0;
    // Cleared first, so that a failed lookup answers "" and not the previous position. A success
    // reads like "120.5 300", x before y.
    answer.clear();
    if (engine::web::worldToScreen && engine::web::worldToScreen(x, y, screenX, screenY)) {
        std::ostringstream text;
        text << screenX << " " << screenY;
        answer = text.str();
    }
    return answer.c_str();
}
}
