#pragma once
// The HTTP client over libcurl's multi interface, driven by a thread of its own: name lookups, TLS
// handshakes (the first of which reads the whole certificate store) and every byte move there, and a
// frame only asks whether a transfer has finished. Certificates and host names are checked; no redirect
// is followed; only http and https are spoken. libcurl is opened on that thread, which starts with
// Prepare or the first request: a run that asks for neither never loads it, and one that prepares the
// client a while before its first request does not wait for the loading. The client must outlive its
// transfers.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/WorkerThread.h"
#include "platform/net/HttpClient.h"

namespace engine {

struct CurlLibrary;

class CurlHttpClient : public HttpClient {
public:
    // A transfer that takes longer than this is ended by curl itself, so none lingers for the run.
    static constexpr long kTransferLimitSeconds = 100;

    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::unique_ptr<HttpTransfer> Send(const HttpRequest& request) override;
    void Prepare() override;

private:
    class Transfer;
    struct Job;

    // Waits for the thread to have opened libcurl (starting it if need be); false with why in error when
    // libcurl is unusable.
    bool Ready(std::string& error);
    void Run();
    // Hands a change to the thread and wakes it from its wait on the network.
    void Post(std::shared_ptr<Job> start, std::shared_ptr<Job> cancel);
    // Ends the thread's wait on the network, once it has one.
    void WakeFromPoll();

    // Set by the thread once it has tried to open libcurl, under the mutex.
    bool loaded_ = false;
    std::string loadError_;
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    std::condition_variable loadedChanged_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> toStart_;
    std::vector<std::shared_ptr<Job>> toCancel_;
    WorkerThread worker_{mutex_, WorkerThread::Priority::Normal, [this] { WakeFromPoll(); }};
};

}  // namespace engine
