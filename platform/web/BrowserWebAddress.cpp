// The web build's check of a web address: read by the browser's own URL parser, the one its fetch
// uses, so that what is checked is what would be fetched ("http://localhost:80@elsewhere/" is elsewhere).
#include <emscripten.h>

#include "platform/net/WebAddress.h"

namespace engine {
namespace {

enum AddressKind { kAllowed = 0, kNoHost, kPlainHttpElsewhere, kOtherScheme, kMalformed };

}  // namespace

WebAddressCheck CheckWebAddress(const std::string& url) {
    if (const std::optional<WebAddressCheck> refused = CheckWebAddressLength(url))
        return *refused;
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
            // 127.x.y.z of four decimal numbers of 0 to 255, as the parser writes every IPv4 form: a
            // name that merely starts with "127." resolves wherever its owner points it.
            const octets = host.split('.');
            let loopbackV4 = octets.length == 4 && octets[0] == '127';
            for (const octet of octets)
                loopbackV4 = loopbackV4 && String(Number(octet)) == octet && Number(octet) >= 0 &&
                             Number(octet) <= 255;
            return host == 'localhost' || host == '[::1]' || loopbackV4 ? 0 : 2;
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
