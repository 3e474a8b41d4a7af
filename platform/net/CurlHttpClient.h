#pragma once
// The HTTP client over libcurl's multi interface: every transfer of the client shares one multi handle,
// and polling any of them moves all of them on without waiting (name lookups run on curl's resolver
// thread). Certificates and host names are checked; no redirect is followed; only http and https are
// spoken. The client must outlive its transfers.

#include <memory>

#include "platform/net/HttpClient.h"

namespace engine {

class CurlHttpClient : public HttpClient {
public:
    // A transfer that takes longer than this is ended by curl itself, so none lingers for the run.
    static constexpr long kTransferLimitSeconds = 100;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpTransfer> Send(const HttpRequest& request) override;

private:
    class Transfer;
    class FailedTransfer;
    // Runs curl once without waiting and marks the transfers that have finished.
    void Perform();

    void* multi_;
};

}  // namespace engine
