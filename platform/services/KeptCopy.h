#pragma once
// Copies of refused data kept beside a store: numbered files that are created exclusively, so that a
// later copy never replaces an earlier one.

#include <filesystem>
#include <string>

namespace engine {

// Writes text to FOLDER/STEM.kept-N.txt for the first N from 1 whose file does not exist, or finds an
// existing copy with the same bytes. Returns the path, or an empty string with a logged error when
// nothing could be written. The stem may hold only letters, digits and '_'; another stem is refused.
std::filesystem::path KeepNumberedCopy(const std::filesystem::path& folder, const std::string& stem,
                                       const std::string& text);

}  // namespace engine
