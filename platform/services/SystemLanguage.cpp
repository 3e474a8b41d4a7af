/*
 * Reduces a locale text to its language code and looks that up in a fixed table. The first
 * variable that is set and not empty decides alone: if its language is not in the table the answer
 * is "English", and the later variables are not tried.
 */
#include "platform/services/SystemLanguage.h"

#include <cstdlib>
#include <utility>

namespace engine {

std::string LanguageNameOfLocale(const std::string& locale) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"ar", "Arabic"},     {"cs", "Czech"},     {"da", "Danish"},    {"de", "German"},
        {"el", "Greek"},      {"en", "English"},   {"es", "Spanish"},   {"fi", "Finnish"},
        {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},     {"hu", "Hungarian"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},  {"ko", "Korean"},
        {"ms", "Malay"},      {"nb", "Norwegian"}, {"nl", "Dutch"},     {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},   {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"zh", "Chinese"}};
    // "pt_BR.UTF-8" is cut at '_' and gives "pt". A text with no separator, such as "C", is kept
    // whole because substr accepts npos as its length; it matches no entry and ends as "English".
    const std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (const auto& [c, name] : kNames)
        if (code == c)
            return name;
    return "English";
}

std::string SystemLanguageName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return LanguageNameOfLocale(value);
    }
    return "English";
}

}  // namespace engine
