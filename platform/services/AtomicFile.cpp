#include "platform/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::string ErrnoText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes) {
    std::string temp = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return "cannot create a temporary file: " + ErrnoText();
    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = "cannot write: " + ErrnoText();
    else if (::fsync(fd) != 0)
        failure = "cannot flush: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close: " + ErrnoText();
    if (failure.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
        failure = "cannot rename: " + ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    const int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return "";
}

}  // namespace engine
