/*
 * Judges an address in stages, from cheap to costly: its length, then whether libcurl is available
 * and can parse it, then its host and scheme. The scheme and host are compared as libcurl split
 * them, and a refusal carries a phrase that callers can put after "the address".
 */
#include "platform/net/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/net/CurlLibrary.h"

namespace engine {
namespace {

// Returns the part in lower case, so that "LOCALHOST" compares equal to "localhost", or empty when
// the URL has no such part. The text belongs to curl, so it is copied before being freed with
// curl's own function.
std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart part) {
    char* raw = nullptr;
    if (curl.UrlGet(url, part, &raw, 0) != CURLUE_OK || !raw)
        return "";
    std::string text = raw;
    curl.Free(raw);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// 127.x.y.z written as four decimal numbers of 0 to 255. A name that merely starts with "127." is a
// name like any other and resolves wherever its owner points it.
bool IsLoopbackIpv4(const std::string& host) {
    if (!host.starts_with("127."))
        return false;
    int parts = 0;
    for (std::size_t start = 0; start <= host.size(); ++parts) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string part = host.substr(start, end - start);
        // The length and digit tests come before std::stoi, which would throw on text that is not
        // a number or is too large.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); }) ||
            std::stoi(part) > 255)
            return false;
        start = end + 1;
    }
    return parts == 4;
}

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

}  // namespace

WebAddressCheck CheckWebAddress(const std::string& url) {
    // Runs before libcurl is asked for, so an empty or overlong address is refused without loading
    // it.
    if (const std::optional<WebAddressCheck> refused = CheckWebAddressLength(url))
        return *refused;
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
