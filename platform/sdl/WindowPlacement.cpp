/*
 * Saves a window's position, size and full-screen flag as a JSON object, reads them back, and
 * adapts them to the displays at hand. Reading checks each number against fixed limits only and
 * knows nothing of displays, so its result has to go through FitToDisplays before a window is
 * opened with it. Problems on the way are logged rather than returned: a bad value becomes an
 * empty optional, which fitting replaces with the default size or leaves empty for a position.
 */
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {
namespace {

// A placement is a few dozen bytes; a file far larger is not one.
constexpr std::uintmax_t kLargestFile = 4096;

std::optional<int> ReadInt(const JsonValue& object, const char* key, int low, int high,
                           const std::filesystem::path& file) {
    const JsonValue& value = object[key];
    // A null value counts as not remembered and gives no warning, unlike a value of the wrong type
    // or range.
    if (value.IsNull())
        return std::nullopt;
    // The type is tested before the number is read, and the range before the cast below, so the
    // narrowing to int cannot change the value.
    if (!value.IsInt() || value.AsInt() < low || value.AsInt() > high) {
        Log::Warning("Window settings " + file.string() + ": " + key + " is " + value.Dump() +
                     ", not a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     "; ignored");
        return std::nullopt;
    }
    return static_cast<int>(value.AsInt());
}

// A remembered position counts only if the window's title bar would be on the display: a monitor
// unplugged since then must not leave the window out of reach.
constexpr int kTitleBarHeight = 40;
// Pixels of the title bar's width that must lie on one display, enough to grab; in height a single
// row will do.
constexpr int kTitleBarShown = 100;

// Intersects the title bar with the display. On a display from 0 to 1920, an 800 wide window at x
// 1850 shows only 70 pixels and fails, while one at -700 shows exactly 100 and passes.
bool TitleBarOn(const DisplayArea& display, int x, int y, int width) {
    const int left = std::max(x, display.x), right = std::min(x + width, display.x + display.width);
    const int top = std::max(y, display.y),
              bottom = std::min(y + kTitleBarHeight, display.y + display.height);
    return right - left >= kTitleBarShown && bottom > top;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// Each early return hands back the untouched placement: no position, no size, not full screen.
WindowPlacement ReadWindowPlacement(const std::filesystem::path& file) {
    WindowPlacement placement;
    std::error_code error;
    // No file is the normal case on a first run, so it passes without a warning.
    if (!std::filesystem::exists(file, error))
        return placement;
    // The size is asked only of a regular file. If that query fails, file_size returns the largest
    // uintmax_t, which is over the limit too, so the file is refused before anything is read into
    // memory.
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) > kLargestFile) {
        Log::Warning("Window settings " + file.string() + " is not a small regular file; ignored");
        return placement;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const JsonValue::ParseResult parsed = JsonValue::Parse(text);
    if (!parsed.ok || !parsed.value.IsObject()) {
        Log::Warning("Window settings " + file.string() + " cannot be read (" +
                     (parsed.ok ? std::string("not an object") : parsed.error) + "); ignored");
        return placement;
    }
    const JsonValue& object = parsed.value;
    // Negative positions are valid, since a display can lie left of or above the primary one. A y
    // of 200000 is over the limit and becomes empty, and the pairing below then drops a good x as
    // well.
    placement.x = ReadInt(object, "x", -kWindowPositionLimit, kWindowPositionLimit, file);
    placement.y = ReadInt(object, "y", -kWindowPositionLimit, kWindowPositionLimit, file);
    placement.width = ReadInt(object, "width", kWindowSizeMin, kWindowSizeMax, file);
    placement.height = ReadInt(object, "height", kWindowSizeMin, kWindowSizeMax, file);
    // A position means nothing without its other half.
    if (placement.x.has_value() != placement.y.has_value())
        placement.x = placement.y = std::nullopt;
    if (placement.width.has_value() != placement.height.has_value())
        placement.width = placement.height = std::nullopt;
    const JsonValue& fullscreen = object["fullscreen"];
    if (!fullscreen.IsNull() && !fullscreen.IsBool())
        Log::Warning("Window settings " + file.string() + ": fullscreen is " + fullscreen.Dump() +
                     ", not true or false; ignored");
    placement.fullscreen = fullscreen.AsBool(false);
    return placement;
}

void WriteWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement) {
    JsonValue object = JsonValue::Object();
    // Only whole pairs are written, matching the reader, which drops a lone half.
    if (placement.x && placement.y) {
        object.Set("x", *placement.x);
        object.Set("y", *placement.y);
    }
    if (placement.width && placement.height) {
        object.Set("width", *placement.width);
        object.Set("height", *placement.height);
    }
    object.Set("fullscreen", placement.fullscreen);
    std::error_code error;
    // An error here is not examined: if the folder is still missing, the write below fails and its
    // message is logged.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string failure = WriteFileAtomically(file, object.Dump() + "\n");
    if (!failure.empty())
        Log::Warning("Window settings " + file.string() + " not saved: " + failure);
}

WindowPlacement FitToDisplays(const WindowPlacement& placement, int defaultWidth, int defaultHeight,
                              const std::vector<DisplayArea>& displays) {
    WindowPlacement fitted = placement;
    // The size is settled first because the title bar test needs a width even when none was
    // remembered.
    fitted.width = placement.width.value_or(defaultWidth);
    fitted.height = placement.height.value_or(defaultHeight);
    // With no display to compare against, a remembered position and size are returned unchecked.
    if (displays.empty())
        return fitted;
    // The first display stands in when there is no usable position, so a remembered size is still
    // limited by it.
    const DisplayArea* display = &displays.front();
    if (placement.x && placement.y) {
        // The first display showing enough of the title bar wins, even if a later one shows more
        // of it.
        const auto on = std::find_if(displays.begin(), displays.end(), [&](const DisplayArea& d) {
            return TitleBarOn(d, *placement.x, *placement.y, *fitted.width);
        });
        if (on != displays.end()) {
            display = &*on;
        } else {
            Log::Warning("The window's last position (" + std::to_string(*placement.x) + ", " +
                         std::to_string(*placement.y) + ") is on no display; centred instead");
            // Both halves are cleared together, which also skips the edge adjustment at the end.
            fitted.x = fitted.y = std::nullopt;
        }
    }
    // A window larger than its display would be partly out of reach, and its frames would cost memory
    // and rasters for pixels no one sees.
    if (placement.width && placement.height) {
        // This has to come before the position is adjusted, which relies on the final size.
        const int width = std::min(*placement.width, display->width);
        const int height = std::min(*placement.height, display->height);
        if (width != *placement.width || height != *placement.height)
            Log::Info("The window's last size " + SizeText(*placement.width, *placement.height) +
                      " is larger than the display (" + SizeText(display->width, display->height) + "); " +
                      SizeText(width, height) + " instead");
        fitted.width = width;
        fitted.height = height;
    }
    // The left and top edges win over the right and bottom ones when the window is the larger.
    if (fitted.x && fitted.y) {
        // On a display from 0 to 1920, an 800 wide window at x 1500 moves to 1120. A default width
        // of 2000 would give -80 from the inner min, and the outer max brings it back to 0.
        fitted.x = std::max(display->x, std::min(*fitted.x, display->x + display->width - *fitted.width));
        fitted.y = std::max(display->y, std::min(*fitted.y, display->y + display->height - *fitted.height));
    }
    return fitted;
}

}  // namespace engine
