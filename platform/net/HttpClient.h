#pragma once
// An HTTP client that never makes a frame wait: Send starts a request and returns at once; the caller
// polls the transfer once a frame until it has finished.
//
// Only https leaves the machine. Plain http is refused except to this machine (localhost, 127.0.0.1,
// [::1]), where a test server listens; a refused request comes back as a transfer that has already
// failed.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResult {
    bool ok = false;  // a 2xx answer arrived
    long status = 0;  // the HTTP status, 0 when none arrived
    std::string error;
};

class HttpTransfer {
public:
    // Destroying a transfer abandons it: the connection is dropped, nothing is reported.
    virtual ~HttpTransfer() = default;
    // Moves the transfer on without waiting; true once it has finished, well or badly.
    virtual bool Poll() = 0;
    virtual const HttpResult& Result() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> Send(const HttpRequest& request) = 0;
    // Readies the client ahead of its first request, without waiting, where that takes time.
    virtual void Prepare() {}
};

}  // namespace engine
