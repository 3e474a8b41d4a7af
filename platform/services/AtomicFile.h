#pragma once
// Replacing a file so that a crash at any moment leaves either the old file or the new one.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// How far a write goes before it returns. Buffered leaves the bytes to the system: for a file that is
// only a copy of what can be made again, whose reader tells a damaged one (a cache), so that many of
// them are not each a wait for the disk.
enum class Durability { Synced, Buffered };

// The bytes go to a fresh temporary file in the same folder (a rename is atomic only within one file
// system; a fresh name is one that nothing planted beforehand can take over), reach the disk, and only
// then take the target's name; the folder is synced too, so the rename itself survives a power cut.
// Returns an empty string on success, else what failed.
std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes,
                                Durability durability = Durability::Synced);

// Writes bytes to path only where nothing of that name exists yet, and whole or not at all: never a
// partial file under that name (on a file system without hard links, such as the browser's, the name
// is created exclusively and filled in place, so a crash during the write may leave it partial).
// Returns an empty string on success, else what failed; exists tells a name already taken apart from
// other failures.
std::string WriteNewFile(const std::filesystem::path& path, const std::string& bytes, bool& exists);

// Writes bytes to the first of base, base.2, base.3 ... that does not exist yet, never replacing any
// file (or anything else) of those names. Returns the path written, or empty with why in failure.
std::filesystem::path WriteNewNumberedFile(const std::filesystem::path& base, const std::string& bytes,
                                           std::string& failure);

// Gives file the first free name of base, base.2, base.3 ... without replacing anything; as above.
std::filesystem::path MoveToNewNumberedName(const std::filesystem::path& file,
                                            const std::filesystem::path& base, std::string& failure);

// A write holds its temporary for as long as the disk takes to flush it: seconds at the very worst.
inline constexpr std::chrono::minutes kStaleTemporaryAge{10};

// Removes the temporary files that a write of target killed half-way left behind: those untouched for
// kStaleTemporaryAge. A younger one may be the write of another process under way, whose rename would
// fail without it.
void RemoveLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace engine
