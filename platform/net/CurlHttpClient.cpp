#include "platform/net/CurlHttpClient.h"

#include <algorithm>

#include "platform/net/CurlLibrary.h"
#include "platform/net/FailedTransfer.h"
#include "platform/net/WebAddress.h"

namespace engine {
namespace {

// The answer's body is not wanted; without this curl would print it.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) {
    return size * count;
}

// How long the thread waits on the network when nothing asks it to wake.
constexpr int kIdleWaitMs = 1000;

}  // namespace

// One request as the client's thread holds it. The easy handle is the thread's alone; done and result
// are written by the thread and read by the transfer, under the client's mutex.
struct CurlHttpClient::Job {
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool done = false;
    HttpResult result;

    ~Job() {
        curl->EasyCleanup(easy);
        curl->SlistFreeAll(headers);
    }
};

class CurlHttpClient::Transfer : public HttpTransfer {
public:
    Transfer(CurlHttpClient& client, std::shared_ptr<Job> job) : client_(client), job_(std::move(job)) {}
    // A transfer given up before it finished is cancelled on the thread.
    ~Transfer() override {
        if (!finished_)
            client_.Post(nullptr, job_);
    }

    bool Poll() override {
        if (!finished_) {
            std::lock_guard lock(client_.mutex_);
            if (job_->done) {
                finished_ = true;
                result_ = job_->result;
            }
        }
        return finished_;
    }
    const HttpResult& Result() const override { return result_; }

private:
    CurlHttpClient& client_;
    std::shared_ptr<Job> job_;
    bool finished_ = false;
    HttpResult result_;
};

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
    // A thread still opening the library sees the stop before its first wait.
    worker_.Stop();
    // The thread has ended: what it made is read without the lock.
    if (multi_)
        curl_->MultiCleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Prepare() {
    worker_.Start([this] { Run(); });
}

bool CurlHttpClient::Ready(std::string& error) {
    Prepare();
    std::unique_lock lock(mutex_);
    loadedChanged_.wait(lock, [this] { return loaded_; });
    error = loadError_;
    return multi_ != nullptr;
}

std::unique_ptr<HttpTransfer> CurlHttpClient::Send(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "POST")
        return std::make_unique<FailedTransfer>("refused: unknown method " + request.method);
    // The address is read by libcurl's parser, so the library is opened first.
    if (std::string error; !Ready(error))
        return std::make_unique<FailedTransfer>("no HTTP: " + error);
    if (const WebAddressCheck address = CheckWebAddress(request.url); !address.ok)
        return std::make_unique<FailedTransfer>("refused: the address " + address.problem);

    const CurlLibrary& curl = *curl_;
    auto job = std::make_shared<Job>();
    job->curl = curl_;
    job->body = request.body;
    CURL* easy = job->easy = curl.EasyInit();
    if (!easy)
        return std::make_unique<FailedTransfer>("curl could not make a transfer");
    // The setopt calls go through a plain function pointer, past curl.h's type-checking macro: each
    // value below has the type its option documents (long, char*, curl_off_t, a function pointer).
    curl.EasySetopt(easy, CURLOPT_URL, request.url.c_str());
    curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.EasySetopt(easy, CURLOPT_TIMEOUT, kTransferLimitSeconds);
    curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &DiscardBody);
    curl.EasySetopt(easy, CURLOPT_PRIVATE, static_cast<void*>(job.get()));
    if (request.method == "POST") {
        curl.EasySetopt(easy, CURLOPT_POST, 1L);
        curl.EasySetopt(easy, CURLOPT_POSTFIELDS, job->body.data());
        curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->body.size()));
    }
    for (const auto& [name, value] : request.headers)
        job->headers = curl.SlistAppend(job->headers, (name + ": " + value).c_str());
    // curl would otherwise ask the server for a 100-continue round trip on larger bodies.
    job->headers = curl.SlistAppend(job->headers, "Expect:");
    curl.EasySetopt(easy, CURLOPT_HTTPHEADER, job->headers);
    Post(job, nullptr);
    return std::make_unique<Transfer>(*this, std::move(job));
}

void CurlHttpClient::Post(std::shared_ptr<Job> start, std::shared_ptr<Job> cancel) {
    {
        std::lock_guard lock(mutex_);
        if (start)
            toStart_.push_back(std::move(start));
        if (cancel)
            toCancel_.push_back(std::move(cancel));
    }
    worker_.Wake();
}

// Under the mutex at a stop, where the thread may still be opening the library; elsewhere once it has.
void CurlHttpClient::WakeFromPoll() {
    if (multi_)
        curl_->MultiWakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Run() {
    {
        std::string error;
        const CurlLibrary* library = CurlLibrary::Get(error);
        void* made = library ? library->MultiInit() : nullptr;
        if (library && !made)
            error = "curl could not make a transfer set";
        std::lock_guard lock(mutex_);
        loaded_ = true;
        loadError_ = error;
        curl_ = library;
        multi_ = made;
    }
    loadedChanged_.notify_all();
    if (!multi_)
        return;
    const CurlLibrary& curl = *curl_;
    auto* multi = static_cast<CURLM*>(multi_);
    // The thread's own references keep each job alive while curl holds its handle.
    std::vector<std::shared_ptr<Job>> running;
    for (;;) {
        std::vector<std::shared_ptr<Job>> starting, cancelling;
        {
            std::lock_guard lock(mutex_);
            if (worker_.Stopping())
                break;
            starting.swap(toStart_);
            cancelling.swap(toCancel_);
        }
        for (auto& job : starting) {
            curl.MultiAddHandle(multi, job->easy);
            running.push_back(std::move(job));
        }
        for (const auto& job : cancelling) {
            const auto it = std::find(running.begin(), running.end(), job);
            if (it == running.end())
                continue;
            curl.MultiRemoveHandle(multi, job->easy);
            running.erase(it);
        }
        int active = 0;
        curl.MultiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl.MultiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            char* owner = nullptr;
            curl.EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            const auto it = std::find_if(running.begin(), running.end(), [&](const auto& job) {
                return job.get() == reinterpret_cast<Job*>(owner);
            });
            if (it == running.end())
                continue;
            HttpResult result;
            curl.EasyGetinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &result.status);
            if (message->data.result != CURLE_OK)
                result.error = curl.EasyStrerror(message->data.result);
            else if (result.status < 200 || result.status >= 300)
                result.error = "HTTP status " + std::to_string(result.status);
            result.ok = result.error.empty();
            curl.MultiRemoveHandle(multi, message->easy_handle);
            {
                std::lock_guard lock(mutex_);
                (*it)->result = std::move(result);
                (*it)->done = true;
            }
            running.erase(it);
        }
        curl.MultiPoll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
    for (const auto& job : running)
        curl.MultiRemoveHandle(multi, job->easy);
}

}  // namespace engine
