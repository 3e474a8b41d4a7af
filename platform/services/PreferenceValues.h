#pragma once
// The values a preferences store holds, shared by the file store and the in-memory one.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<std::int32_t, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue>;

}  // namespace engine
