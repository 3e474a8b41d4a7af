#pragma once
// The English name of the system's language ("English", "French"...), from the locale of the
// environment (LC_ALL, LC_MESSAGES, LANG); "English" when none is set or the language is not known.

#include <string>

namespace engine {

std::string SystemLanguageName();
// The name for a locale text such as "fr_FR.UTF-8".
std::string LanguageNameOfLocale(const std::string& locale);

}  // namespace engine
