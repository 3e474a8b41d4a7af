#pragma once
// The browser page around the game (web build only): its storage, its visibility, and what it shows
// while the game loads. The page's side of each call is in web/pre.js.

#include <functional>
#include <string>

namespace engine::web {

// The folder the page keeps in the browser's own storage (IndexedDB); it is read back before main.
inline constexpr const char* kDataFolder = "/data";
// Where the page put the file named by its `script` URL parameter, when it had one.
inline constexpr const char* kScriptFile = "/script.txt";
// The deployment settings (the --settings file of the desktop), when the site puts a settings.json
// next to the page.
inline constexpr const char* kSettingsFile = "/settings.json";

// Copies the data folder on to the browser's storage. Calls made while a copy is under way are
// gathered into one more copy after it.
void SaveStorage();

// Calls back with true when the page goes where it may be gone before its next frame: to the
// background (another tab, a minimised window, a locked phone, a closing browser), frozen, or left (a
// reload, a closed tab, another page), or covered by the page's own message (a phone held sideways is
// asked to be held upright); false when it is in front and seen again. Right after a call with true
// for a page that may be gone, the page keeps the preferences file in its localStorage, synchronously: an
// unloading page does not wait for the copy to IndexedDB, so what the callback saved must already be in the
// file.
void OnBackground(void (*callback)(bool background));

// Sends the application to the background or brings it back through SDL's own lifecycle events, so
// the backend's pause follows one path whatever raised it.
void PushAppLifecycle(bool background);

// Tells the page that the first frame is on the canvas: the loading bar goes away.
void ReportFirstFrame();

// Tells the page that the game cannot start, in words for the player.
void ReportStartFailure(const std::string& why);

// Says the page's language (the lang of its document, an ISO 639-1 code) once the game has chosen the
// language of its texts: the browser's tools and readers of the page go by it. The page's own message
// that asks for a phone held sideways to be held upright says turnUpright, in that language.
void SetPageLanguage(const std::string& code, const std::string& turnUpright);

// Whether the browser asks for less motion (the prefers-reduced-motion media query).
bool PrefersReducedMotion();

// The value of a parameter of the page's URL, or empty.
std::string UrlParameter(const std::string& name);

// Whether an input or lifecycle event is queued for the next PollEvents; a frame with nothing else
// to do answers it. Never waits (the page's thread has no way to).
bool EventWaiting();

// Calls frame once per browser frame, from now on; returns at once.
void RunMainLoop(void (*frame)());
// No browser frames, and so no calls of frame, until `seconds` are over or anything the game could
// answer arrives: input, a resize, the focus, a driver's line, a return to the front.
void RestMainLoop(double seconds);
// Ends a rest at once (nothing when the loop is not resting).
void WakeMainLoop();
// No more frames after the current one.
void StopMainLoop();

// What window.hexfuseDriver(line) does: carry out one driver command and answer its error or "".
void SetDriver(std::function<std::string(const std::string& line)> driver);
// Where a world position is on the canvas, in its own pixels (y down), for the page's
// hexfuseWorldToPage; false when there is nothing to ask yet.
void SetWorldToScreen(std::function<bool(float x, float y, float& screenX, float& screenY)> worldToScreen);

}  // namespace engine::web
