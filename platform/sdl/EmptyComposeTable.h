#pragma once
// The game takes no typed text, so X11's compose sequences are of no use to it; yet the input method that
// SDL opens while it starts the video parses the locale's whole compose table (some six thousand lines
// for a UTF-8 locale), a fifth of a start, slower still with other threads running, since each character
// is read under a lock. For as long as one of these lives, libX11 is pointed at an empty table instead.
//
// It changes the process's environment, which is only safe while no other thread reads it: make one
// before the start's threads, and let it go once those that read the environment have finished. The
// variable is put back as it was, so programs the game starts later (a browser) compose as usual.

#include <optional>
#include <string>

namespace engine {

class EmptyComposeTable {
public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace engine
