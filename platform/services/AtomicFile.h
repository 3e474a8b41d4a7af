#pragma once
// Replacing a file so that a crash at any moment leaves either the old file or the new one.

#include <filesystem>
#include <string>

namespace engine {

// The bytes go to a fresh temporary file in the same folder (a rename is atomic only within one file
// system), reach the disk, and only then take the target's name; the folder is synced too, so the
// rename itself survives a power cut. Returns an empty string on success, else what failed.
std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& bytes);

}  // namespace engine
