/*
 * Picks the first plain link in the caller's order, remembers it and returns it; when none is
 * plain, the result is empty and the link remembered earlier stays.
 */
#include "platform/services/LinkOpener.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

std::string RecordingLinkOpener::Open(const std::vector<std::string>& links) {
    const auto first = std::find_if(links.begin(), links.end(), IsPlainLink);
    if (first == links.end())
        return "";
    Remember(*first);
    return *first;
}

std::string SchemeOf(const std::string& link) {
    const auto colon = link.find(':');
    return colon == std::string::npos ? "" : link.substr(0, colon);
}

bool IsPlainLink(const std::string& link) {
    const std::string scheme = SchemeOf(link);
    // A text with no colon, or with one at the very front, has an empty scheme and is refused
    // here, as is one of more than 2048 bytes.
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])) || link.size() > 2048)
        return false;
    constexpr std::string_view kMarks = ":/?=._-";
    return std::all_of(link.begin(), link.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || kMarks.find(c) != std::string_view::npos;
    });
}

}  // namespace engine
