/*
 * Looks up the game's texts by language and id. The rows from Entries are laid out once, on the
 * first lookup, into a table that lives until the program ends, so references to its texts stay
 * valid. The current language is held apart in a service slot that Current reads on every call, so
 * a new binding affects later lookups but not strings already handed out.
 */
#include "services/Strings.h"

#include <array>
#include <cctype>

#include "platform/Assert.h"

namespace hexfuse {
namespace {

// In the order of Language, as is kLanguages: both are indexed by the enum's value, so a new
// language needs its entry at the same place in each.
constexpr const char* kCodes[kLanguageCount] = {"en", "es", "de", "pt", "ja"};
// What a binding points at: one constant per language, alive for the whole run.
constexpr Language kLanguages[kLanguageCount] = {Language::English, Language::Spanish, Language::German,
                                                 Language::Portuguese, Language::Japanese};

using Table = std::array<std::array<std::string, kTextCount>, kLanguageCount>;

// The rows laid out by id, once; a text a language lacks is left empty (the table's test names it).
const Table& Texts() {
    static const Table texts = [] {
        Table table;
        // If an id had two rows in one language, the later one would win.
        for (int language = 0; language < kLanguageCount; ++language)
            for (const Strings::Entry& entry : Strings::Entries(static_cast<Language>(language)))
                table[static_cast<std::size_t>(language)][static_cast<std::size_t>(entry.id)] = entry.text;
        return table;
    }();
    return texts;
}

engine::ServiceSlot<const Language>& LanguageSlot() {
    static engine::ServiceSlot<const Language> slot;
    return slot;
}

// The language part of a locale name: "pt" of "pt_BR.UTF-8", "de" of "de-DE", in lower case.
std::string LanguagePart(const std::string& locale) {
    std::string code = locale.substr(0, locale.find_first_of("_-.@"));
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

}  // namespace

Strings::LanguageBinding Strings::UseLanguage(Language language) {
    ENGINE_ASSERT(language != Language::Count, "Language::Count counts the languages; it is none of them");
    // The slot keeps a pointer, so it is given the lasting constant, not the parameter, which is
    // gone when this returns.
    return LanguageSlot().Bind(kLanguages[static_cast<int>(language)]);
}

Language Strings::Current() {
    const Language* bound = LanguageSlot().Get();
    return bound ? *bound : Language::English;
}

Language Strings::ChooseLanguage(const std::vector<std::string>& preferredLocales) {
    // The player's order decides, not the game's: "fr-FR", "de-DE", "en" gives German, since "fr"
    // matches no code and "de" is met before "en".
    for (const std::string& locale : preferredLocales) {
        const std::string code = LanguagePart(locale);
        for (int language = 0; language < kLanguageCount; ++language)
            if (code == kCodes[language])
                return kLanguages[language];
    }
    return Language::English;
}

const char* Strings::Code(Language language) {
    ENGINE_ASSERT(language != Language::Count, "Language::Count counts the languages; it has no code");
    return kCodes[static_cast<int>(language)];
}

const std::string& Strings::Text(TextId id) {
    return Text(Current(), id);
}

std::string Strings::Text(TextId id, std::string_view value) {
    std::string text = Text(id);
    // Only the first "{}" is filled, in a copy, so the table keeps its placeholder; a text without
    // one comes back unchanged.
    if (const std::size_t at = text.find("{}"); at != std::string::npos)
        text.replace(at, 2, value);
    return text;
}

const std::string& Strings::Text(Language language, TextId id) {
    ENGINE_ASSERT(language != Language::Count && id != TextId::Count,
                  "Count is the number of languages or texts, not one of them");
    return Texts()[static_cast<std::size_t>(language)][static_cast<std::size_t>(id)];
}

}  // namespace hexfuse
