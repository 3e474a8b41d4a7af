// The statistics dialog: a table of the player's totals over a bar chart of the last scores.
#include "battle/Statistics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/DialogUi.h"
#include "scenes/UiKit.h"
#include "screens/MenuStatisticsCtrl.h"
#include "services/Strings.h"

namespace hexfuse {
namespace {

using ui::palette::Cream;
using ui::palette::Muted;

constexpr engine::Vec2 kPanelSize{920, 1500};
// Eight rows fit between here and the chart: the last, index 7, stands at 500 - 7 * 72 = -4.
constexpr float kRowsTop = 500;
constexpr float kRowStep = 72;
constexpr float kColumnLeft = -380;
constexpr float kColumnRight = 380;
// The chart: a base line with a bar per kept score standing on it.
constexpr float kChartWidth = 760;
// The bars' feet. The title's height is counted up from here by BarMostHeight, so raising either
// moves it towards the last row.
constexpr float kChartBase = -620;
// Has to stay under the width of one slot, or the bars get no width: 760 / 8 puts that limit at 95
// kept scores.
constexpr float kBarGap = 8;

// One line of the table: what it counts on the left, its value on the right; returns the value's text.
engine::Text& Row(engine::GameObject& panel, int index, TextId what) {
    const float y = kRowsTop - kRowStep * static_cast<float>(index);
    // The pivots pin the outer edges: the label spans -380 to 40 and the value 40 to 380, so they
    // meet without overlapping.
    ui::Label(panel, "label", {.position = {kColumnLeft, y}, .size = {420, 64}, .pivot = {0, 0.5f}},
              Strings::Text(what), 40, Muted, engine::TextAlign::Left)
        .SetBold(false);
    return ui::Label(panel, "value", {.position = {kColumnRight, y}, .size = {340, 64}, .pivot = {1, 0.5f}},
                     "0", 44, Cream, engine::TextAlign::Right);
}

void BuildChart(engine::GameObject& panel, MenuStatisticsCtrl& menu) {
    const float top = kChartBase + MenuStatisticsCtrl::BarMostHeight;
    ui::Label(panel, "chartTitle", {.position = {0, top + 70}, .size = {kChartWidth, 60}},
              Strings::Text(TextId::StatsChart, std::to_string(Statistics::ScoresKept)), 40, Cream);
    ui::Panel(panel, "chartBase", {.position = {0, kChartBase - 6}, .size = {kChartWidth + 20, 4}},
              ui::palette::PanelRim, 2);
    // Were 20 scores kept, a slot would be 38 wide, a bar 30, and the first bar's centre at -380 +
    // 19 = -361.
    const float slot = kChartWidth / static_cast<float>(Statistics::ScoresKept);
    for (std::size_t i = 0; i < Statistics::ScoresKept; ++i) {
        const float x = -kChartWidth / 2 + slot * (static_cast<float>(i) + 0.5f);
        // The pivot at the bottom centre keeps the foot on the base line, so a height set later
        // grows the bar upwards only. It starts at zero.
        engine::Image& bar = ui::Panel(
            panel, "bar" + std::to_string(i),
            {.position = {x, kChartBase}, .size = {slot - kBarGap, 0}, .pivot = {0.5f, 0}}, Muted, 6);
        bar.SetRaycastTarget(false);
        // The bars are stored left to right, index 0 being the leftmost.
        menu.bars.push_back(&bar);
    }
    menu.barColor = Muted;
    menu.newestBarColor = ui::palette::Amber;
    menu.noGames =
        &ui::Label(panel, "noGames", {.position = {0, kChartBase + 150}, .size = {kChartWidth, 60}},
                   Strings::Text(TextId::StatsNoGames), 38, Muted)
             .gameObject();
}

}  // namespace

// The controller is added first because the frame, the close button and the chart are all wired to
// it. What is built here holds placeholders, "0" in the rows and bars without height, and the
// controller gets pointers to them for filling in.
MenuStatisticsCtrl& BuildStatisticsDialog(engine::GameObject& canvas) {
    auto& menu = ui::StretchNode(canvas, "menuStatistics").AddComponent<MenuStatisticsCtrl>();
    engine::GameObject& panel =
        BuildDialogFrame(menu.gameObject(), menu, kPanelSize, Strings::Text(TextId::StatsTitle));
    // The lambda refers to the component itself, not to a local, so it stays usable after this
    // function returns.
    CloseButton(panel, "menuStatistics", "OnClickClose", [&menu] { menu.OnClickClose(); });
    menu.playedTxt = &Row(panel, 0, TextId::StatsPlayed);
    menu.bestTxt = &Row(panel, 1, TextId::StatsBest);
    menu.averageTxt = &Row(panel, 2, TextId::StatsAverage);
    menu.highestTxt = &Row(panel, 3, TextId::StatsHighest);
    menu.mergesTxt = &Row(panel, 4, TextId::StatsMerges);
    menu.explosionsTxt = &Row(panel, 5, TextId::StatsExplosions);
    menu.chainTxt = &Row(panel, 6, TextId::StatsChain);
    menu.timeTxt = &Row(panel, 7, TextId::StatsTime);
    BuildChart(panel, menu);
    return menu;
}

}  // namespace hexfuse
