#include "platform/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <filesystem>

namespace engine {
namespace {

struct Match {
    std::string file;
    std::string family;
    // Whether the font has a glyph for the character asked about (always true when none was).
    bool covers = true;
};

Match FindFont(FcConfig* config, const char* pattern, FcChar32 character = 0) {
    Match match;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted)
        return match;
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(config, wanted, &result)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
            match.file = reinterpret_cast<char*>(file);
        if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch)
            match.family = reinterpret_cast<char*>(family);
        FcCharSet* characters = nullptr;
        if (character)
            match.covers = FcPatternGetCharSet(found, FC_CHARSET, 0, &characters) == FcResultMatch &&
                           FcCharSetHasChar(characters, character);
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    std::error_code ec;
    if (!match.file.empty() && !std::filesystem::is_regular_file(match.file, ec))
        match = {};
    return match;
}

// fontconfig answers its nearest font for any name, so Lato counts only when Lato is what came back.
std::string FindFamilyOrFallback(FcConfig* config, const char* preferred, const char* family,
                                 const char* fallback) {
    const Match match = FindFont(config, preferred);
    if (!match.file.empty() && strcasecmp(match.family.c_str(), family) == 0)
        return match.file;
    return FindFont(config, fallback).file;
}

}  // namespace

FontFiles FindUiFonts() {
    FontFiles files;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return files;
    files.bold = FindFamilyOrFallback(config, "Lato:bold", "Lato", "sans-serif:bold");
    files.regular = FindFamilyOrFallback(config, "Lato:regular", "Lato", "sans-serif");
    // fontconfig answers its nearest font even when the system has no Japanese one: a font counts only
    // when it has the kana (hiragana A).
    const Match japanese = FindFont(config, "sans-serif:lang=ja", 0x3042);
    if (japanese.covers)
        files.fallback = japanese.file;
    FcConfigDestroy(config);
    return files;
}

}  // namespace engine
