/*
 * Converts between UTC days and their text, hashes that text into a seed, and keeps the daily best
 * and streak in the preferences store. RecordPlayed ties the streak together: it parses the date,
 * reads the stored pair through GetStreak, lets NextStreak decide and writes both keys back.
 * NextStreak itself touches no storage, so the rules depend on its arguments alone.
 */
#include "services/DailyGame.h"

#include <limits>

#include "platform/Log.h"
#include "services/FirebaseUtil.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

using namespace std::chrono;

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

bool Digits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// Expects digits only, as Digits has checked. The longest piece passed is a four-digit year, so
// the int cannot overflow.
int Number(std::string_view digits) {
    int n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // The comparison keeps the unsigned subtraction from wrapping when the text is already wider.
    // 7 at width 2 gives "07"; 123 stays "123".
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

}  // namespace

std::string DailyGame::DateText(Day day) {
    const year_month_day date(day);
    return Padded(static_cast<int>(date.year()), 4) + "-" +
           Padded(static_cast<int>(static_cast<unsigned>(date.month())), 2) + "-" +
           Padded(static_cast<int>(static_cast<unsigned>(date.day())), 2);
}

std::optional<DailyGame::Day> DailyGame::ParseDate(std::string_view text) {
    // The length is tested first, which keeps the fixed indexes and substr calls in range.
    // "2024-2-05" has nine characters and stops here.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text.substr(0, 4)) ||
        !Digits(text.substr(5, 2)) || !Digits(text.substr(8, 2)))
        return std::nullopt;
    const year_month_day date{year(Number(text.substr(0, 4))),
                              month(static_cast<unsigned>(Number(text.substr(5, 2)))),
                              day(static_cast<unsigned>(Number(text.substr(8, 2))))};
    // Digits alone do not make a date: "2023-02-29" gets this far, and without this test would
    // convert to 1 March.
    if (!date.ok())
        return std::nullopt;
    return Day(date);
}

std::string DailyGame::Today() {
    return DateText(floor<days>(FirebaseUtil::UtcNow()));
}

std::uint64_t DailyGame::SeedOf(std::string_view date) {
    std::uint64_t hash = kFnvOffset;
    for (char c : date) {
        // The cast keeps a char above 127 from being sign-extended into the high bits. XOR must
        // come before the multiplication for FNV-1a, and the product wraps modulo 2^64 by design.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

DailyGame::Streak DailyGame::NextStreak(const Streak& before, Day played) {
    // The empty case is tested first, so last can be dereferenced from here on. With 4 days and
    // last on the 10th, the 12th gives 1, the 9th changes nothing, the 10th keeps 4 and the 11th
    // falls through to 5.
    if (!before.last || played > *before.last + days(1))
        return {1, played};
    if (played < *before.last)
        return before;
    if (played == *before.last)
        // A count refused as bad still has its day played.
        return {std::max(before.days, 1), played};
    // The count stays at the largest int, since adding one would be signed overflow.
    const int next = before.days == std::numeric_limits<int>::max() ? before.days : before.days + 1;
    return {next, played};
}

DailyGame::Streak DailyGame::GetStreak() {
    engine::PreferencesStore& store = Setting::Store();
    const bool hasCount = store.HasKey(Setting::DailyGame_KeyStreak);
    const bool hasDate = store.HasKey(Setting::DailyGame_KeyLastDate);
    if (!hasCount && !hasDate)
        return {};
    // -1 is what a value of the other kind reads as: refused like a negative count.
    const int count = store.GetInt(Setting::DailyGame_KeyStreak, -1);
    const std::string date = store.GetString(Setting::DailyGame_KeyLastDate, "");
    const std::optional<Day> last = ParseDate(date);
    std::string fault;
    // An absent count also reads as -1, so hasCount is what separates it from a bad one.
    if (hasCount && count < 0)
        fault = "the streak is not a count of days";
    else if (!last)
        fault = "the last day \"" + date + "\" is not a date YYYY-MM-DD";
    // A date without a count is accepted as 0 days; playing on that day or the next then gives 1.
    if (fault.empty())
        return {hasCount ? count : 0, last};
    // Read at every daily game's end and on every state line; one line per bad pair is enough.
    static std::string reported;
    // Only the last reported pair is remembered, so a different bad pair is warned about again.
    if (const std::string seen = std::to_string(count) + " " + date; seen != reported) {
        reported = seen;
        engine::Log::Warning("DailyGame: " + fault + "; the stored streak is not used");
    }
    return {};
}

std::int64_t DailyGame::GetBest() {
    return Setting::GetInt64Text(Setting::DailyGame_KeyBest, "daily best score");
}

void DailyGame::SetBest(std::int64_t score) {
    Setting::Store().SetString(Setting::DailyGame_KeyBest, std::to_string(score));
}

void DailyGame::RecordPlayed(const std::string& date) {
    const std::optional<Day> played = ParseDate(date);
    if (!played)
        return;
    const Streak next = NextStreak(GetStreak(), *played);
    Setting::Store().SetInt(Setting::DailyGame_KeyStreak, next.days);
    // NextStreak's result has a day on every path: it is either played or a before whose last was
    // found set.
    Setting::Store().SetString(Setting::DailyGame_KeyLastDate, DateText(*next.last));
}

}  // namespace hexfuse
