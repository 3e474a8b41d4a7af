#pragma once
// The languages the system's user prefers, most wanted first, from SDL: the environment's LANG and
// LANGUAGE on desktop, the browser's languages (navigator.languages) on the web.

#include <string>
#include <vector>

namespace engine {

// Each as language[_COUNTRY] ("de_DE", "ja"); empty when the system says none.
std::vector<std::string> PreferredLocales();

}  // namespace engine
