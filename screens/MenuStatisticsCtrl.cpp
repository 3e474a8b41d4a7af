/*
 * Reads one summary of the stored statistics and writes it into the texts and the bar chart before
 * the dialog is activated, so it opens with its values in place.
 */
#include "screens/MenuStatisticsCtrl.h"

#include <algorithm>

#include "battle/Statistics.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "services/Strings.h"

namespace hexfuse {

void MenuStatisticsCtrl::Show() {
    UpdateInfo();
    gameObject().SetActive(true);
}

std::string MenuStatisticsCtrl::PlayTimeText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    // The modulo takes out the whole hours: 3905 s are 65 minutes, which gives 1 h 05 min. The 5 s
    // left over are not shown once there are hours.
    const std::int64_t minutes = seconds / 60 % 60;
    const auto twoDigits = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    if (hours > 0)
        return Strings::Text(TextId::StatsHours, std::to_string(hours)) + " " +
               Strings::Text(TextId::StatsMinutes, twoDigits(minutes));
    if (minutes > 0)
        return Strings::Text(TextId::StatsMinutes, std::to_string(minutes)) + " " +
               Strings::Text(TextId::StatsSeconds, twoDigits(seconds % 60));
    return Strings::Text(TextId::StatsSeconds, std::to_string(seconds));
}

void MenuStatisticsCtrl::UpdateInfo() {
    const Statistics::Summary s = Statistics::Read();
    playedTxt->SetText(std::to_string(s.played));
    bestTxt->SetText(std::to_string(s.best));
    averageTxt->SetText(std::to_string(s.average));
    const std::string games = s.highestNumberGames == 1
                                  ? Strings::Text(TextId::StatsInOneGame)
                                  : Strings::Text(TextId::StatsInGames, std::to_string(s.highestNumberGames));
    highestTxt->SetText(s.highestNumber == 0 ? "-" : std::to_string(s.highestNumber) + ", " + games);
    mergesTxt->SetText(std::to_string(s.merges));
    explosionsTxt->SetText(std::to_string(s.explosions));
    chainTxt->SetText(std::to_string(s.longestChain));
    timeTxt->SetText(PlayTimeText(s.playSeconds));

    noGames->SetActive(s.lastScores.empty());
    const std::int64_t most =
        s.lastScores.empty() ? 0 : *std::max_element(s.lastScores.begin(), s.lastScores.end());
    // The newest score takes the rightmost bar.
    const std::size_t first = bars.size() - std::min(bars.size(), s.lastScores.size());
    // With 10 bars and 4 scores, first is 6 and bars 0 to 5 go off; with 12 scores first is 0 and
    // the two oldest are left out.
    for (std::size_t i = 0; i < bars.size(); ++i) {
        engine::Image* bar = bars[i];
        bar->gameObject().SetActive(i >= first);
        if (i < first)
            continue;
        // Counts back from the end of the list: of 10 bars, bar 9 takes the last score, and with 4
        // scores bar 6 takes index 0. An earlier bar would index before the list, hence the skip
        // above.
        const std::int64_t score = s.lastScores[s.lastScores.size() - (bars.size() - i)];
        // The highest score shown fills its bar and half of it gives 8 + 352 * 0.5 = 184 units.
        // When all scores are 0 the check avoids a division by zero.
        const float share = most > 0 ? static_cast<float>(score) / static_cast<float>(most) : 0;
        auto* rt = bar->gameObject().GetComponent<engine::RectTransform>();
        rt->sizeDelta.y = BarLeastHeight + (BarMostHeight - BarLeastHeight) * share;
        bar->SetColor(i + 1 == bars.size() ? newestBarColor : barColor);
    }
}

}  // namespace hexfuse
