#pragma once
// A transfer that has failed before it started: what an HTTP client returns for a request it refuses.

#include <string>
#include <utility>

#include "platform/net/HttpClient.h"

namespace engine {

class FailedTransfer : public HttpTransfer {
public:
    explicit FailedTransfer(std::string error) { result_.error = std::move(error); }
    bool Poll() override { return true; }
    const HttpResult& Result() const override { return result_; }

private:
    HttpResult result_;
};

}  // namespace engine
