/*
 * Sends HTTP requests through the browser and reports only how they ended, not the body of the
 * answer. Send turns bad requests away and otherwise builds a FetchTransfer, which starts the
 * fetch in its constructor. The browser later calls Finished, which fills in the result that Poll
 * and Result expose. Destroying a transfer abandons it.
 */
#include "platform/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/net/FailedTransfer.h"
#include "platform/net/WebAddress.h"

namespace engine {
namespace {

class FetchTransfer : public HttpTransfer {
public:
    // The body is copied because the fetch reads it through a pointer while under way, when the
    // caller's request may be gone.
    explicit FetchTransfer(const HttpRequest& request) : body_(request.body) {
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strncpy(attributes.requestMethod, request.method.c_str(), sizeof(attributes.requestMethod) - 1);
        // The answer's body is never read, so it is not copied into the heap: a heap that grew for a big
        // answer would never shrink again.
        attributes.attributes = 0;
        attributes.timeoutMSecs = kTransferLimitSeconds * 1000;
        for (const auto& [name, value] : request.headers) {
            headerText_.push_back(name);
            headerText_.push_back(value);
        }
        // Pointers are taken only after the last string is stored: a growing headerText_ could
        // move its strings and leave earlier pointers dangling. The list alternates name and value
        // and ends with a null.
        for (const std::string& text : headerText_)
            headers_.push_back(text.c_str());
        headers_.push_back(nullptr);
        attributes.requestHeaders = headers_.data();
        if (!body_.empty()) {
            attributes.requestData = body_.data();
            attributes.requestDataSize = body_.size();
        }
        // The callback finds the transfer through this address, so the object must stay where it
        // was built; Send creates it on the heap.
        attributes.userData = this;
        attributes.onsuccess = Finished;
        attributes.onerror = Finished;
        fetch_ = emscripten_fetch(&attributes, request.url.c_str());
        if (!fetch_) {
            // No callback will come for a fetch that never started, so the transfer is finished
            // here, or the caller would poll forever.
            done_ = true;
            result_.error = "the browser refused to start the request";
        }
    }

    ~FetchTransfer() override {
        if (!fetch_)
            return;
        // Closing a fetch under way calls its error handler at once; nobody is left to tell.
        fetch_->userData = nullptr;
        emscripten_fetch_close(fetch_);
    }

    bool Poll() override { return done_; }
    const HttpResult& Result() const override { return result_; }

private:
    static constexpr unsigned long kTransferLimitSeconds = 100;

    static void Finished(emscripten_fetch_t* fetch) {
        auto* self = static_cast<FetchTransfer*>(fetch->userData);
        if (!self)
            return;
        self->done_ = true;
        self->result_.status = fetch->status;
        // 204 is ok; 404 gives the error "HTTP 404"; status 0 means that no HTTP answer arrived,
        // so the status text is used instead.
        self->result_.ok = fetch->status >= 200 && fetch->status < 300;
        if (!self->result_.ok)
            self->result_.error = fetch->status == 0 ? std::string("no answer: ") + fetch->statusText
                                                     : "HTTP " + std::to_string(fetch->status);
    }

    std::string body_;
    std::vector<std::string> headerText_;
    std::vector<const char*> headers_;
    emscripten_fetch_t* fetch_ = nullptr;
    bool done_ = false;
    HttpResult result_;
};

}  // namespace

// A refusal is also returned as a transfer, not as nullptr, so callers handle it like a request
// that failed on the way.
std::unique_ptr<HttpTransfer> FetchHttpClient::Send(const HttpRequest& request) {
    if (const WebAddressCheck address = CheckWebAddress(request.url); !address.ok)
        return std::make_unique<FailedTransfer>("refused: the address " + address.problem);
    if (request.method != "GET" && request.method != "POST")
        return std::make_unique<FailedTransfer>("refused: unknown method " + request.method);
    return std::make_unique<FetchTransfer>(request);
}

}  // namespace engine
