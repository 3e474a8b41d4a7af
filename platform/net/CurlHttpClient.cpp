#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/net/WebAddress.h"

namespace engine {
namespace {

void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The answer's body is not wanted; without this curl would print it.
size_t DiscardBody(char* /*data*/, size_t size, size_t count, void* /*user*/) {
    return size * count;
}

}  // namespace

class CurlHttpClient::FailedTransfer : public HttpTransfer {
public:
    explicit FailedTransfer(std::string error) { result_.error = std::move(error); }
    bool Poll() override { return true; }
    const HttpResult& Result() const override { return result_; }

private:
    HttpResult result_;
};

class CurlHttpClient::Transfer : public HttpTransfer {
public:
    Transfer(CurlHttpClient& client, const HttpRequest& request) : client_(client), body_(request.body) {
        easy_ = curl_easy_init();
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT, kTransferLimitSeconds);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, DiscardBody);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        if (request.method == "POST") {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        }
        for (const auto& [name, value] : request.headers)
            headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        // curl would otherwise ask the server for a 100-continue round trip on larger bodies.
        headers_ = curl_slist_append(headers_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_multi_add_handle(static_cast<CURLM*>(client_.multi_), easy_);
    }
    ~Transfer() override {
        curl_multi_remove_handle(static_cast<CURLM*>(client_.multi_), easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    bool Poll() override {
        if (!done_)
            client_.Perform();
        return done_;
    }
    const HttpResult& Result() const override { return result_; }

    void Finished(CURLcode code) {
        done_ = true;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result_.status);
        if (code != CURLE_OK)
            result_.error = curl_easy_strerror(code);
        else if (result_.status < 200 || result_.status >= 300)
            result_.error = "HTTP status " + std::to_string(result_.status);
        result_.ok = result_.error.empty();
    }

private:
    CurlHttpClient& client_;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::string body_;
    bool done_ = false;
    HttpResult result_;
};

CurlHttpClient::CurlHttpClient() {
    GlobalInitOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::unique_ptr<HttpTransfer> CurlHttpClient::Send(const HttpRequest& request) {
    if (const WebAddressCheck address = CheckWebAddress(request.url); !address.ok)
        return std::make_unique<FailedTransfer>("refused: the address " + address.problem);
    if (request.method != "GET" && request.method != "POST")
        return std::make_unique<FailedTransfer>("refused: unknown method " + request.method);
    return std::make_unique<Transfer>(*this, request);
}

void CurlHttpClient::Perform() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        if (owner)
            reinterpret_cast<Transfer*>(owner)->Finished(message->data.result);
    }
}

}  // namespace engine
