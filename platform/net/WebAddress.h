#pragma once
// Whether a web address is one the game may send a player's records to: well formed as libcurl reads
// it, https, or plain http only to this machine (a local test server). Read by libcurl's own parser,
// so that what is checked is what would be fetched ("http://localhost:80@elsewhere/" is elsewhere).

#include <optional>
#include <string>

namespace engine {

struct WebAddressCheck {
    bool ok = false;
    std::string problem;  // in words, for a log line, when not ok
};

// The longest address taken; far past any real service's.
constexpr std::size_t kMaxWebAddressLength = 2048;

WebAddressCheck CheckWebAddress(const std::string& url);

// What is wrong with an address before any parser reads it (empty, or too long), or nothing: the first
// checks of every build's CheckWebAddress, whichever parser reads the rest.
inline std::optional<WebAddressCheck> CheckWebAddressLength(const std::string& url) {
    if (url.empty())
        return WebAddressCheck{false, "is empty"};
    if (url.size() > kMaxWebAddressLength)
        return WebAddressCheck{false,
                               "is longer than " + std::to_string(kMaxWebAddressLength) + " characters"};
    return std::nullopt;
}

}  // namespace engine
