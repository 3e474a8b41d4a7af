/*
 * Walks the numbers of a stem upward from 1 and stops at the first file that already holds the
 * same bytes or can be newly created. Numbers whose files hold other content are stepped over, so
 * nothing existing is replaced. A refused stem, a failed write or running out of numbers ends in a
 * logged error and an empty path.
 */
#include "platform/services/KeptCopy.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/services/AtomicFile.h"

namespace engine {
namespace {

// More copies than this of one key means something rewrites bad data in a loop; stop filling the disk.
constexpr int kMostCopies = 1000;

// Binary mode compares the bytes as stored, without line-end translation. A file that cannot be
// opened counts as different, so the search moves on to the next number.
bool SameBytes(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream found;
    found << in.rdbuf();
    return in && found.str() == text;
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
        // The exists check above cannot settle who owns the number, since another process may
        // create the file before this write. The flag tells that lost race, which tries the next
        // number, from a real failure, which ends the search.
        bool taken = false;
        const std::string failure = WriteNewFile(path, text, taken);
        if (failure.empty())
            return path;
        if (taken)
            continue;  // another process took this number first
        Log::Error("Kept copies: " + failure);
        return {};
    }
    Log::Error("Kept copies: " + folder.string() + " already holds " + std::to_string(kMostCopies) +
               " copies of " + stem + "; not keeping another");
    return {};
}

}  // namespace engine
