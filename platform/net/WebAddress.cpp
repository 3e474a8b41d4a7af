#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/CurlLibrary.h"

namespace engine {
namespace {

std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl.UrlGet(url, part, &raw, 0) != CURLUE_OK || !raw)
        return "";
    std::string text = raw;
    curl.Free(raw);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

WebAddressCheck CheckWebAddress(const std::string& url) {
    if (url.empty())
        return {false, "is empty"};
    if (url.size() > kMaxWebAddressLength)
        return {false, "is longer than " + std::to_string(kMaxWebAddressLength) + " characters"};
    std::string error;
    const CurlLibrary* curl = CurlLibrary::Get(error);
    if (!curl)
        return {false, "cannot be read without libcurl (" + error + ")"};
    const auto cleanup = [curl](CURLU* url) { curl->UrlCleanup(url); };
    std::unique_ptr<CURLU, decltype(cleanup)> parsed(curl->UrlNew(), cleanup);
    if (!parsed || curl->UrlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {false, "is not a well-formed web address"};
    const std::string scheme = Part(*curl, parsed.get(), CURLUPART_SCHEME);
    const std::string host = Part(*curl, parsed.get(), CURLUPART_HOST);
    if (host.empty())
        return {false, "names no host"};
    if (scheme == "https")
        return {true, ""};
    if (scheme == "http") {
        if (IsLoopbackHost(host))
            return {true, ""};
        return {false, "is plain http to another machine, so records would travel unencrypted; use https"};
    }
    return {false, "is not an https address"};
}

}  // namespace engine
