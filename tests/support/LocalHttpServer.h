#pragma once
// A tiny HTTP server on 127.0.0.1 for tests, on a thread of its own: it records every request it
// receives (method, path, headers, body) and answers as told, or never.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hexfuse::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class LocalHttpServer {
public:
    // Never: takes the request and holds the connection without a word. Trickle: answers 200 at one
    // byte a second.
    enum class Answer { Ok, ServerError, Never, Trickle };

    explicit LocalHttpServer(Answer answer = Answer::Ok);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string Url() const;
    std::vector<ReceivedRequest> Requests() const;

    // A URL on which nothing listens.
    static std::string DeadUrl();

private:
    void Serve();
    void Handle(int client);
    // Writes the reply a byte at a time, a second apart, until done or the server stops.
    void Trickle(int client, const std::string& reply);

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
    std::vector<int> held_;  // connections that are never answered
};

}  // namespace hexfuse::testing
