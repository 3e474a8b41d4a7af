/*
 * Shortens an address for display by cutting its tail, then its user information, then its length,
 * and notes what was withheld.
 */
#include "platform/net/ShownWebAddress.h"

#include <algorithm>

namespace engine {

std::string ShownWebAddress(const std::string& url) {
    constexpr std::size_t kShown = 200;
    std::string shown = url;
    std::string withheld;
    // Cut first, so that a slash or "@" in the query cannot be taken for one of the authority's.
    if (const std::size_t cut = shown.find_first_of("?#"); cut != std::string::npos) {
        shown.erase(cut);
        withheld = "its query or fragment";
    }
    const std::size_t scheme = shown.find("://");
    const std::size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t path = std::min(shown.find('/', authority), shown.size());
    // The last "@" of the authority ends the user information, as every URL parser reads it.
    if (const std::size_t at = shown.rfind('@', path); at != std::string::npos && at >= authority) {
        shown.erase(authority, at + 1 - authority);
        withheld = withheld.empty() ? "its user information" : "its user information and " + withheld;
    }
    shown = shown.substr(0, kShown);
    return withheld.empty() ? shown : shown + " (" + withheld + " withheld)";
}

}  // namespace engine
