#pragma once
// The HTTP client of the web build: the browser's own HTTP through emscripten's fetch. The browser does
// the waiting; its callbacks only mark a transfer finished, which the caller sees at its next poll. The
// same requests as on desktop are refused (CheckWebAddress), and the browser adds its own rules on top
// (certificates, and CORS: a server must allow the page's origin).

#include <memory>

#include "platform/net/HttpClient.h"

namespace engine {

class FetchHttpClient : public HttpClient {
public:
    std::unique_ptr<HttpTransfer> Send(const HttpRequest& request) override;
};

}  // namespace engine
