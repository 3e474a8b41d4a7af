#pragma once
// The browser page around the game (web build only): its storage, its visibility, and what it shows
// while the game loads. The page's side of each call is in web/pre.js.

#include <string>

namespace engine::web {

// The folder the page keeps in the browser's own storage (IndexedDB); it is read back before main.
inline constexpr const char* kDataFolder = "/data";
// Where the page put the file named by its `script` URL parameter, when it had one.
inline constexpr const char* kScriptFile = "/script.txt";

// Copies the data folder on to the browser's storage. Calls made while a copy is under way are
// gathered into one more copy after it.
void SaveStorage();

// Calls back with true when the page goes to the background (another tab, a minimised window, a
// locked phone) and false when it is shown again.
void OnVisibilityChange(void (*callback)(bool hidden));

// Sends the application to the background or brings it back through SDL's own lifecycle events, so
// the backend's pause follows one path whatever raised it.
void PushAppLifecycle(bool background);

// Tells the page that the first frame is on the canvas: the loading bar goes away.
void ReportFirstFrame();

// The value of a parameter of the page's URL, or empty.
std::string UrlParameter(const std::string& name);

}  // namespace engine::web
