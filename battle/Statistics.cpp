/*
 * Keeps running statistics in the preferences store and reads them back as a summary. Each update
 * reads the stored value through Count, Score or LastScores, which turn an unacceptable value into
 * zero or an empty list, and then writes the new one. Play time takes another path: AddPlayTime
 * gathers fractions of seconds in memory, and StorePlayTime moves the whole seconds to the store.
 * CountGame updates the values that belong to a finished game and stores the play time last.
 */
#include "battle/Statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "battle/BattleCtrl.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "screens/MenuBattleCtrl.h"
#include "services/MathUtil.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Seconds of play not stored yet.
double& PendingSeconds() {
    // One total for the whole process, shared by AddPlayTime, StorePlayTime and Read. What has not
    // been stored is lost when the process ends.
    static double seconds = 0;
    return seconds;
}

// The state line and the dialog read the values again and again; one line per bad value is enough.
void Refuse(const std::string& key, const std::string& text, const std::string& why) {
    // Holds the last refused text for each key. A stored "-5" is logged once however often it is
    // read; if "-7" follows, that is logged too, and a return to "-5" is logged again.
    static std::map<std::string, std::string> reported;
    const auto [at, added] = reported.try_emplace(key, text);
    if (!added && at->second == text)
        return;
    at->second = text;
    engine::Log::Warning("Statistics: the stored " + key + " \"" + text + "\" " + why + "; reading none");
}

std::int32_t Count(const char* key, std::int32_t most = std::numeric_limits<std::int32_t>::max()) {
    const std::int32_t value = Setting::Store().GetInt(key, 0);
    if (value >= 0 && value <= most)
        return value;
    Refuse(key, std::to_string(value), "is outside 0 to " + std::to_string(most));
    return 0;
}

// The whole text must be the number: "12x" parses as 12 but leaves end before the x, so it is
// refused. A value too large for 64 bits comes back as an error, and a negative one fails the
// range test.
std::int64_t Score(const char* key, std::int64_t most) {
    const std::string text = Setting::Store().GetString(key, "0");
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= most)
        return value;
    Refuse(key, text, "is no decimal integer from 0 to " + std::to_string(most));
    return 0;
}

// The list is taken whole or not at all: one bad entry discards the good ones with it.
std::vector<std::int64_t> LastScores() {
    const std::string text = Setting::Store().GetString(Setting::Statistics_KeyLastScores, "[]");
    const engine::JsonValue::ParseResult parsed = engine::JsonValue::Parse(text);
    const auto refuse = [&text](const std::string& why) {
        Refuse(Setting::Statistics_KeyLastScores, text, why);
        return std::vector<std::int64_t>();
    };
    if (!parsed.ok || !parsed.value.IsArray())
        return refuse("is not a JSON array");
    const std::vector<engine::JsonValue>& items = parsed.value.Items();
    if (items.size() > Statistics::ScoresKept)
        return refuse("holds more than " + std::to_string(Statistics::ScoresKept) + " scores");
    std::vector<std::int64_t> scores;
    for (const engine::JsonValue& item : items) {
        if (!item.IsInt() || item.AsInt() < 0 || item.AsInt() > MenuBattleCtrl::MaxScore)
            return refuse("holds a score that is no integer from 0 to " +
                          std::to_string(MenuBattleCtrl::MaxScore));
        scores.push_back(item.AsInt());
    }
    return scores;
}

void StoreScores(const std::vector<std::int64_t>& scores) {
    engine::JsonValue list = engine::JsonValue::Array();
    for (std::int64_t score : scores)
        list.Append(score);
    Setting::Store().SetString(Setting::Statistics_KeyLastScores, list.Dump());
}

// A refused value reads as 0, so the next increase stores 1. At the largest 32-bit value the count
// stays put instead of wrapping round.
void Increase(const char* key) {
    Setting::Store().SetInt(key, MathUtil::SaturatingAdd(Count(key), 1));
}

}  // namespace

Statistics::Summary Statistics::Read() {
    Summary s;
    s.played = Count(Setting::Statistics_KeyPlayed);
    s.best = Score(Setting::Statistics_KeyBestScore, MenuBattleCtrl::MaxScore);
    // Guards the division when no game has been counted. Integer division drops the remainder: a
    // total of 100 over 3 games gives 33.
    if (s.played > 0)
        s.average = Score(Setting::Statistics_KeyTotalScore, kInt64Max) / s.played;
    s.highestNumber = Count(Setting::Statistics_KeyHighestNumber, BattleCtrl::MaxNumber);
    s.highestNumberGames = Count(Setting::Statistics_KeyHighestNumberGames);
    s.merges = Count(Setting::Statistics_KeyMerges);
    s.explosions = Count(Setting::Statistics_KeyExplosions);
    s.longestChain = Count(Setting::Statistics_KeyLongestChain);
    // The cast drops the pending fraction: 59 stored and 2.7 pending read as 61. Adding in 64 bits
    // keeps a full 32-bit count from overflowing.
    s.playSeconds = Count(Setting::Statistics_KeyPlaySeconds) + static_cast<std::int64_t>(PendingSeconds());
    s.lastScores = LastScores();
    return s;
}

void Statistics::CountMerge(std::int32_t chain) {
    Increase(Setting::Statistics_KeyMerges);
    if (chain > Count(Setting::Statistics_KeyLongestChain))
        Setting::Store().SetInt(Setting::Statistics_KeyLongestChain, chain);
}

void Statistics::CountExplosion() {
    Increase(Setting::Statistics_KeyExplosions);
}

void Statistics::CountGame(std::int64_t score, std::int32_t highestNumber) {
    engine::PreferencesStore& store = Setting::Store();
    Increase(Setting::Statistics_KeyPlayed);
    if (score > Score(Setting::Statistics_KeyBestScore, MenuBattleCtrl::MaxScore))
        store.SetString(Setting::Statistics_KeyBestScore, std::to_string(score));
    const std::int64_t total = Score(Setting::Statistics_KeyTotalScore, kInt64Max);
    // The room left is compared before adding, because the sum itself could overflow. Since total
    // is never negative, the subtraction cannot; a total that would pass the limit stays at it.
    store.SetString(Setting::Statistics_KeyTotalScore,
                    std::to_string(score > kInt64Max - total ? kInt64Max : total + score));
    std::vector<std::int64_t> scores = LastScores();
    scores.push_back(score);
    // Removes from the front, where the oldest scores are: with 31 scores and 30 kept, one goes.
    if (scores.size() > ScoresKept)
        scores.erase(scores.begin(), scores.end() - ScoresKept);
    StoreScores(scores);

    const std::int32_t highest = Count(Setting::Statistics_KeyHighestNumber, BattleCtrl::MaxNumber);
    // A new highest number restarts its game count at 1, since no earlier game reached it. After
    // games of 5, 7, 7 and 6, the stored pair is 7 and 2.
    if (highestNumber > highest) {
        store.SetInt(Setting::Statistics_KeyHighestNumber, highestNumber);
        store.SetInt(Setting::Statistics_KeyHighestNumberGames, 1);
    } else if (highestNumber == highest) {
        Increase(Setting::Statistics_KeyHighestNumberGames);
    }
    StorePlayTime();
}

void Statistics::AddPlayTime(double seconds) {
    PendingSeconds() += seconds;
}

void Statistics::StorePlayTime() {
    // With 61.4 seconds pending, 61 are stored and 0.4 stays for the next call. Below one second
    // nothing is written.
    const double whole = std::floor(PendingSeconds());
    if (whole < 1)
        return;
    PendingSeconds() -= whole;
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    // The clamp to the 32-bit maximum comes before the cast, which would be undefined for a larger
    // double.
    Setting::Store().SetInt(
        Setting::Statistics_KeyPlaySeconds,
        MathUtil::SaturatingAdd(Count(Setting::Statistics_KeyPlaySeconds),
                                static_cast<std::int32_t>(std::min<double>(whole, most))));
}

}  // namespace hexfuse
