#pragma once
// Every text the game draws, in the player's language: one table keyed by TextId, with a translation
// of each text for every language the game speaks. The app picks the language once at start, from the
// system's preferred locales (ChooseLanguage), and binds it with UseLanguage; labels built after that
// read their texts from Text. Names that are keys, events or log lines are never texts of this table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceSlot.h"

namespace hexfuse {

enum class Language { English, Spanish, German, Portuguese, Japanese, Count };

enum class TextId {
    PauseTitle,
    PauseResume,
    PauseRestart,
    PauseSound,
    PauseHelp,
    DailyGameName,
    DailyBackToGame,
    // "{}" stands for the days in a row.
    DailyStreak,
    RateTitle,
    RateBody,
    RateNow,
    RateLater,
    RateNever,
    ShopTitle,
    ShopOffer,
    ShopNoVideo,
    LoadingVideo,
    HelpTitle,
    HelpDrag,
    HelpTurn,
    HelpMerge,
    HelpExplode,
    HelpKeys,
    KeyArrows,
    KeyEnter,
    HelpKeyPick,
    HelpKeyAim,
    HelpKeyTurn,
    HelpKeyDrop,
    HelpKeyHammer,
    HelpKeyChange,
    HelpKeyShop,
    HelpKeyBack,
    HelpButtons,
    HelpButtonHammer,
    HelpButtonChange,
    HelpButtonPause,
    HelpButtonShop,
    HelpClose,
    GameOverTitle,
    GameOverScore,
    GameOverNewRecord,
    GameOverPlayAgain,
    ContinueTitle,
    ContinueSubtitle,
    ContinueVideoPlaying,
    ContinueVideoHint,
    ContinueRevive,
    ContinueFree,
    ContinueNoVideo,
    VideoBadge,
    VideoTitle,
    // "{}" stands for the seconds left.
    VideoCountdown,
    VideoCloseHint,
    TutorialTap,
    TutorialDrag,
    PauseStatistics,
    StatsTitle,
    StatsPlayed,
    StatsBest,
    StatsAverage,
    StatsHighest,
    // "{}" stands for a number of games, more than one.
    StatsInGames,
    StatsInOneGame,
    StatsMerges,
    StatsExplosions,
    StatsChain,
    StatsTime,
    // "{}" stands for a number of hours, minutes or seconds.
    StatsHours,
    StatsMinutes,
    StatsSeconds,
    // "{}" stands for how many scores the chart shows.
    StatsChart,
    StatsNoGames,
    PauseCalmMotion,
    // Drawn by the web page, not the game: a phone held sideways is asked to be held upright.
    TurnUpright,
    Count
};

inline constexpr int kLanguageCount = static_cast<int>(Language::Count);
inline constexpr int kTextCount = static_cast<int>(TextId::Count);

class Strings {
public:
    struct Entry {
        TextId id;
        const char* text;
    };

    using LanguageBinding = engine::ServiceSlot<const Language>::Binding;
    // The texts of this language until the binding ends; English while none is bound.
    static LanguageBinding UseLanguage(Language language);
    static Language Current();

    // The first of the preferred locales, most wanted first ("de-DE", "pt_BR", "ja"), whose language the
    // game speaks; English when it speaks none of them.
    static Language ChooseLanguage(const std::vector<std::string>& preferredLocales);
    // The language's ISO 639-1 code: "en", "de"...
    static const char* Code(Language language);

    // The text in the bound language.
    static const std::string& Text(TextId id);
    // The text with its "{}" replaced by value.
    static std::string Text(TextId id, std::string_view value);
    static const std::string& Text(Language language, TextId id);

    // The table as it is written, one language's rows: for the checks that every id has one text.
    static std::span<const Entry> Entries(Language language);
};

}  // namespace hexfuse
