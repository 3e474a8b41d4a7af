// The web build's check of a web address: read by the browser's own URL parser, the one its fetch
// uses, so that what is checked is what would be fetched ("http://localhost:80@elsewhere/" is elsewhere).
#include <emscripten.h>

#include "platform/net/WebAddress.h"

namespace engine {
namespace {

enum AddressKind { kAllowed = 0, kNoHost, kPlainHttpElsewhere, kOtherScheme, kMalformed };

}  // namespace

WebAddressCheck CheckWebAddress(const std::string& url) {
    if (url.empty())
        return {false, "is empty"};
    if (url.size() > kMaxWebAddressLength)
        return {false, "is longer than " + std::to_string(kMaxWebAddressLength) + " characters"};
    const int kind = EM_ASM_INT(
        {
            let parsed;
            try {
                parsed = new URL(UTF8ToString($0));
            } catch (e) {
                return 4;
            }
            const host = parsed.hostname.toLowerCase();
            if (!host)
                return 1;
            if (parsed.protocol == 'https:')
                return 0;
            if (parsed.protocol != 'http:')
                return 3;
            return host == 'localhost' || host == '[::1]' || host.startsWith('127.') ? 0 : 2;
        },
        url.c_str());
    switch (kind) {
        case kAllowed:
            return {true, ""};
        case kNoHost:
            return {false, "names no host"};
        case kPlainHttpElsewhere:
            return {false,
                    "is plain http to another machine, so records would travel unencrypted; use https"};
        case kOtherScheme:
            return {false, "is not an https address"};
        default:
            return {false, "is not a well-formed web address"};
    }
}

}  // namespace engine
