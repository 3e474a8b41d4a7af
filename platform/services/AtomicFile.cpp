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

// The bytes in a fresh temporary file beside target, on the disk when synced; its name goes to temp.
std::string WriteTemporaryBeside(const std::filesystem::path& target, const std::string& bytes,
                                 std::string& temp, Durability durability = Durability::Synced) {
    temp = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return "cannot create a temporary file: " + ErrnoText();
    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = "cannot write: " + ErrnoText();
    else if (durability == Durability::Synced && ::fsync(fd) != 0)
        failure = "cannot flush: " + ErrnoText();
    if (::close(fd) != 0 && failure.empty())
        failure = "cannot close: " + ErrnoText();
    if (!failure.empty())
        ::unlink(temp.c_str());
    return failure;
}

// So that a rename or a link into the folder survives a power cut.
void SyncFolderOf(const std::filesystem::path& file) {
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

constexpr int kMaxNumberedNames = 100;

std::filesystem::path NumberedName(const std::filesystem::path& base, int n) {
    return n == 1 ? base : std::filesystem::path(base.string() + "." + std::to_string(n));
}

// Links source under the first free numbered name: link() never replaces, so a name taken meanwhile
// (or a directory of that name) is simply skipped.
std::filesystem::path LinkToNewNumberedName(const std::filesystem::path& source,
                                            const std::filesystem::path& base, std::string& failure) {
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const std::filesystem::path name = NumberedName(base, n);
        if (::link(source.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST) {
            failure = "cannot make " + name.string() + ": " + ErrnoText();
            return {};
        }
    }
    failure = "every name from " + base.string() + " to ." + std::to_string(kMaxNumberedNames) + " is taken";
    return {};
}

}  // namespace

std::filesystem::path WriteNewNumberedFile(const std::filesystem::path& base, const std::string& bytes,
                                           std::string& failure) {
    // Written whole under a temporary name first, so a kept copy is never a partial one.
    std::string temp;
    failure = WriteTemporaryBeside(base, bytes, temp);
    if (!failure.empty())
        return {};
    std::filesystem::path kept = LinkToNewNumberedName(temp, base, failure);
    ::unlink(temp.c_str());
    return kept;
}

std::filesystem::path MoveToNewNumberedName(const std::filesystem::path& file,
                                            const std::filesystem::path& base, std::string& failure) {
    std::filesystem::path kept = LinkToNewNumberedName(file, base, failure);
    if (!kept.empty() && ::unlink(file.c_str()) != 0) {
        failure = "cannot remove " + file.string() + " after keeping it: " + ErrnoText();
        ::unlink(kept.c_str());
        return {};
    }
    return kept;
}

void RemoveLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + ".tmp-";
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - kStaleTemporaryAge;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || !entry.is_regular_file(error))
            continue;
        const auto written = entry.last_write_time(error);
        if (!error && written < staleBefore)
            std::filesystem::remove(entry.path(), error);
    }
}

std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                                Durability durability) {
    std::string temp;
    if (std::string failure = WriteTemporaryBeside(target, bytes, temp, durability); !failure.empty())
        return failure;
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const std::string failure = "cannot rename: " + ErrnoText();
        ::unlink(temp.c_str());
        return failure;
    }
    if (durability == Durability::Synced)
        SyncFolderOf(target);
    return "";
}

std::string WriteNewFile(const std::filesystem::path& path, const std::string& bytes, bool& exists) {
    exists = false;
    std::string temp;
    if (std::string failure = WriteTemporaryBeside(path, bytes, temp); !failure.empty())
        return failure;
    // link() never replaces: the name is taken whole, or not at all.
    std::string failure;
    if (::link(temp.c_str(), path.c_str()) != 0) {
        exists = errno == EEXIST;
        failure = "cannot make " + path.string() + ": " + ErrnoText();
    }
    ::unlink(temp.c_str());
    if (failure.empty())
        SyncFolderOf(path);
    return failure;
}

}  // namespace engine
