#include "platform/net/WebAddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
    void operator()(char* text) const { curl_free(text); }
};

std::string Part(CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || !raw)
        return "";
    std::unique_ptr<char, CurlStringDeleter> owned(raw);
    std::string text = raw;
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
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {false, "is not a well-formed web address"};
    const std::string scheme = Part(parsed.get(), CURLUPART_SCHEME);
    const std::string host = Part(parsed.get(), CURLUPART_HOST);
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
