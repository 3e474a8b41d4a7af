/*
 * Accepts loopback connections on one background thread, handling one client at a time: read the
 * request, record it, then answer or hold the connection. The recorded list is shared with the
 * test's thread under a mutex. A pipe carries the stop signal: the destructor writes one byte that
 * is never read back, so the pipe stays readable and each later poll on it sees the stop, in the
 * accept loop as in a slow reply.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace hexfuse::testing {
namespace {

// Port 0 lets the system pick a free port, so servers running side by side don't clash;
// getsockname then reads back which one it was.
int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0)
        throw std::runtime_error("the test server cannot listen");
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

// The thread starts last, because Serve uses the listener and the pipe at once. The socket is
// already listening by then, so a client may connect as soon as the constructor returns.
LocalHttpServer::LocalHttpServer(Answer answer) : answer_(answer) {
    listener_ = ListenOnLoopback(port_);
    if (pipe(wake_) != 0)
        throw std::runtime_error("the test server cannot make its pipe");
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 'x';
    (void)!write(wake_[1], &stop, 1);
    // Joined before anything is closed: the thread may still be using these descriptors, and held_
    // has no lock because the thread alone touches it until it ends.
    thread_.join();
    for (int fd : held_)
        close(fd);
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

std::string LocalHttpServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

// Binds a port to learn a free number, then closes it, so that a connection there finds no
// listener.
std::string LocalHttpServer::DeadUrl() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(port);
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LocalHttpServer::Serve() {
    while (true) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        // The stop is checked before the listener, so a connection arriving together with it is
        // not accepted.
        if (fds[1].revents)
            return;
        if (fds[0].revents) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client >= 0)
                Handle(client);
        }
    }
}

void LocalHttpServer::Handle(int client) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    while (true) {
        pollfd fd{client, POLLIN, 0};
        // The five seconds apply to each wait, not to the whole request. On a timeout, an error or
        // a closed connection, whatever has arrived so far is still parsed and recorded.
        if (poll(&fd, 1, 5000) <= 0)
            break;
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        data.append(buffer, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string lower = Lower(data.substr(0, headerEnd));
                // The name is matched in lower case and its 15 characters are skipped before the
                // number. Without the header the length stays 0 and the body is recorded as empty.
                const auto at = lower.find("content-length:");
                if (at != std::string::npos)
                    contentLength = std::stoul(lower.substr(at + 15));
            }
        }
        // The 4 is the blank line's "\r\n\r\n". For "POST / HTTP/1.1\r\nContent-Length:
        // 4\r\n\r\nnull", headerEnd is 34, so the body starts at 38 and reading stops at 42 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength)
            break;
    }
    ReceivedRequest request;
    std::istringstream head(data.substr(0, headerEnd == std::string::npos ? data.size() : headerEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream first(line);
    first >> request.method >> request.path;
    while (std::getline(head, line)) {
        // getline splits at '\n' and leaves the '\r' behind, which would otherwise end up in the
        // header's value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // A header sent twice keeps its last value.
        request.headers[Lower(line.substr(0, colon))] = value;
    }
    if (headerEnd != std::string::npos)
        request.body = data.substr(headerEnd + 4, contentLength);
    {
        // Recorded before any answer is sent, so a client that has its reply can count on finding
        // the request in Requests().
        const std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    if (answer_ == Answer::Never) {
        held_.push_back(client);
        return;
    }
    const std::string reply =
        answer_ == Answer::ServerError
            ? "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"
            : "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnull";
    if (answer_ == Answer::Trickle)
        Trickle(client, reply);
    else
        (void)!write(client, reply.data(), reply.size());
    close(client);
}

void LocalHttpServer::Trickle(int client, const std::string& reply) {
    for (char byte : reply) {
        if (write(client, &byte, 1) != 1)
            return;
        pollfd stop{wake_[0], POLLIN, 0};
        // The poll is both the pause of one second and the check for a stop, so a shutdown needn't
        // wait for the rest. The 200 reply is 61 bytes long and takes about a minute in full.
        if (poll(&stop, 1, 1000) > 0)
            return;
    }
}

}  // namespace hexfuse::testing
