#include "platform/services/KeptCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace engine {
namespace {

// More copies than this of one key means something rewrites bad data in a loop; stop filling the disk.
constexpr int kMostCopies = 1000;

bool SameBytes(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream found;
    found << in.rdbuf();
    return in && found.str() == text;
}

// Returns false with errno set when the file exists or cannot be written.
bool WriteNew(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

}  // namespace

std::filesystem::path KeepNumberedCopy(const std::filesystem::path& folder, const std::string& stem,
                                       const std::string& text) {
    const bool plainStem = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
    if (!plainStem) {
        Log::Error("Kept copies: refusing the file name stem \"" + stem + "\"");
        return {};
    }
    for (int n = 1; n <= kMostCopies; ++n) {
        const std::filesystem::path path = folder / (stem + ".kept-" + std::to_string(n) + ".txt");
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            if (SameBytes(path, text))
                return path;
            continue;
        }
        if (WriteNew(path, text))
            return path;
        if (errno == EEXIST)
            continue;  // another process took this number first
        Log::Error("Kept copies: cannot write " + path.string() + ": " + std::strerror(errno));
        return {};
    }
    Log::Error("Kept copies: " + folder.string() + " already holds " + std::to_string(kMostCopies) +
               " copies of " + stem + "; not keeping another");
    return {};
}

}  // namespace engine
