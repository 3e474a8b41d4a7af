#pragma once
// The statistics dialog, opened from the pause dialog, which stays open under it: the games played, the
// best and average score, the highest number and in how many games, merges, explosions, the longest
// chain and the time played, over a chart of the last scores, one bar each, the newest on the right.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "screens/MenuBaseCtrl.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace hexfuse {

class MenuStatisticsCtrl : public MenuBaseCtrl {
public:
    // Canvas units of the tallest bar and of the lowest, which still shows a score of 0.
    static constexpr float BarMostHeight = 360;
    static constexpr float BarLeastHeight = 8;

    // Fills in the stored values, then opens at once.
    void Show() override;
    void OnClickClose() { Hide(); }
    void UpdateInfo();
    // "1 h 05 min", "12 min 30 s", "45 s" in English.
    static std::string PlayTimeText(std::int64_t seconds);

    // Set by the scene layout.
    engine::Text* playedTxt = nullptr;
    engine::Text* bestTxt = nullptr;
    engine::Text* averageTxt = nullptr;
    engine::Text* highestTxt = nullptr;
    engine::Text* mergesTxt = nullptr;
    engine::Text* explosionsTxt = nullptr;
    engine::Text* chainTxt = nullptr;
    engine::Text* timeTxt = nullptr;
    // One per kept score, left to right; the scores fill them from the right.
    std::vector<engine::Image*> bars;
    engine::Color barColor{};
    engine::Color newestBarColor{};
    // Said where the chart would be before the first game.
    engine::GameObject* noGames = nullptr;
};

}  // namespace hexfuse
