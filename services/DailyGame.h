#pragma once
// The daily game: one game a UTC day, the same for every player, whose offered blocks come from a seed
// made of the day's date; its own best score and the streak of consecutive days on which it was played.
//
// The seed is the 64-bit FNV-1a hash of the date's ten ASCII bytes "YYYY-MM-DD" (offset basis
// 14695981039346656037, prime 1099511628211), fed to the game's own generator, which draws the same
// numbers on every platform: no standard-library hash, no locale, no time zone.
//
// The streak counts the days whose daily game reached its end, by the game's date (the UTC day it was
// started on), against the last such day L:
//   no L yet, or a day after L + 1 (a day was skipped)   the streak starts again at 1
//   L itself (played again that day)                     unchanged
//   L + 1                                                one more
//   a day before L (the clock went back)                 unchanged, and L stays
// A streak shown later than L + 1 is already broken, but it is only reset when the next daily game ends.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexfuse {

class DailyGame {
public:
    using Day = std::chrono::sys_days;

    // "YYYY-MM-DD" of a day from year 0 to 9999.
    static std::string DateText(Day day);
    // A date of exactly that form that names a day of the calendar; none for anything else.
    static std::optional<Day> ParseDate(std::string_view text);
    // Today's UTC date, from the game's clock.
    static std::string Today();
    // The seed of that date's game.
    static std::uint64_t SeedOf(std::string_view date);

    struct Streak {
        int days = 0;
        std::optional<Day> last;
        bool operator==(const Streak&) const = default;
    };
    // The streak after a daily game of `played` ended, by the rules above.
    static Streak NextStreak(const Streak& before, Day played);

    // The stored streak. A count below zero or not an integer, a last date that is not a date, or a
    // count without a date, is refused with a warning and read as no streak.
    static Streak GetStreak();
    // The best score of every daily game; the same text rules as the record.
    static std::int64_t GetBest();
    static void SetBest(std::int64_t score);
    // The end of a daily game of that date: the streak moves on.
    static void RecordPlayed(const std::string& date);
};

}  // namespace hexfuse
