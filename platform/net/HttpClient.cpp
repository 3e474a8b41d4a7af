/*
 * Accepts a URL by its leading text alone: https followed by anything, or plain http followed by a
 * local host name.
 */
#include "platform/net/HttpClient.h"

#include <string_view>

namespace engine {

bool HttpUrlAllowed(const std::string& url) {
    constexpr std::string_view kHttps = "https://", kHttp = "http://";
    if (url.starts_with(kHttps))
        return url.size() > kHttps.size();
    if (!url.starts_with(kHttp))
        return false;
    const std::string_view rest = std::string_view(url).substr(kHttp.size());
    // The name must be followed by the end, a colon or a slash: "localhost:8080" matches,
    // "localhost.example" does not.
    for (std::string_view local : {"localhost", "127.0.0.1", "[::1]"})
        if (rest.starts_with(local) &&
            (rest.size() == local.size() || rest[local.size()] == ':' || rest[local.size()] == '/'))
            return true;
    return false;
}

}  // namespace engine
