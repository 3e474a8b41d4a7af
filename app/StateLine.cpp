/*
 * Gathers the current state of the game into one JSON object and returns it as text. StateLine
 * creates the object and hands it by reference to the Add helpers, each of which reads its part of
 * the game and sets its own keys. The battle, the menus and the ads may be absent, and then their
 * keys are left out, so a reader must test for a key before using it. The list of reachable
 * buttons is fetched once and serves both the names and the boxes to press.
 */
#include "app/StateLine.h"

#include <cmath>

#include "battle/BattleCtrl.h"
#include "battle/KeyPlayCtrl.h"
#include "battle/Statistics.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/ads/SimulatedRewardedVideo.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycast.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/KeyFocusCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/DailyGame.h"
#include "services/Setting.h"
#include "services/SocialUtil.h"

namespace hexfuse {
namespace {

// These texts are part of the output, so their spelling has to stay, double t included. The switch
// has no default; a value outside the enumerators falls through to the empty string.
const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::WaittingInput:
            return "WaittingInput";
        case GameState::ProcessingInput:
            return "ProcessingInput";
        case GameState::UsingItem:
            return "UsingItem";
        case GameState::GameOver:
            return "GameOver";
    }
    return "";
}

// Keeps three decimals: 1.23456 becomes 1234.56, is rounded to 1235 and comes back as 1.235. The
// value is widened before the multiplication, so that the scaling itself is done in double
// precision.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

// The board is a sparse list of [row, column, number] in the order of AllSlots: a cell numbered 8
// at row 2, column 3 gives [2,3,8], and a slot without a cell gives nothing.
void AddBattle(engine::JsonValue& state, const BattleCtrl& battle) {
    state.Set("state", GameStateName(battle.GetCurGameState()));
    engine::JsonValue board = engine::JsonValue::Array();
    for (Coor c : BattleCtrl::AllSlots()) {
        if (const CellCtrl* cell = battle.CellAt(c)) {
            engine::JsonValue slot;
            slot.Append(c.Row);
            slot.Append(c.Col);
            slot.Append(cell->Number());
            board.Append(std::move(slot));
        }
    }
    state.Set("board", std::move(board));
    engine::JsonValue blocks = engine::JsonValue::Array();
    for (const BlockCtrl* block : battle.OfferedBlocks()) {
        if (!block) {
            // An empty offer stays in the list as null, so that the offers after it keep their
            // index.
            blocks.Append(nullptr);
            continue;
        }
        engine::JsonValue numbers = engine::JsonValue::Array();
        for (CellCtrl* cell : block->Cells())
            numbers.Append(cell->Number());
        // A position in the world, not on the screen; the pixels to press are under "targets".
        const engine::Vec3 p = block->transform().Position();
        // Members in name order, as this line has always had them, so that the text stays the same.
        engine::JsonValue entry = engine::JsonValue::Object();
        entry.Set("id", block->Id());
        entry.Set("nn", std::move(numbers));
        entry.Set("rot", block->RotationId());
        entry.Set("t", static_cast<int>(block->Type()));
        entry.Set("x", Rounded(p.x));
        entry.Set("y", Rounded(p.y));
        blocks.Append(std::move(entry));
    }
    state.Set("blocks", std::move(blocks));
    state.Set("biggestNumber", battle.BiggestNumber());
    state.Set("didUseContinue", battle.DidUseContinue());
    state.Set("isTutorial", battle.IsTutorial());
    state.Set("tutorialStep", battle.TutorialStep());
    state.Set("priceRemoveCell", battle.ItemPrice(ItemType::RemoveCell));
    state.Set("priceChangeBlocks", battle.ItemPrice(ItemType::ChangeBlocks));
}

// Every registered menu is listed by name; one whose pointer is null reads false, just like one
// that is inactive.
void AddMenus(engine::JsonValue& state, const MenuCtrl& menus) {
    engine::JsonValue shown = engine::JsonValue::Object();
    for (const auto& [name, menu] : menus.Menus())
        shown.Set(name, menu && menu->gameObject().ActiveSelf());
    state.Set("menus", std::move(shown));
}

// The "keys" object is set even when neither controller exists, and is then empty. Each controller
// adds its members independently of the other.
void AddKeys(engine::JsonValue& state) {
    engine::JsonValue keys = engine::JsonValue::Object();
    // A line is written in any scene: the boot scene has neither the keys nor the battle and its menus.
    if (const KeyPlayCtrl* play = KeyPlayCtrl::InstanceOrNull()) {
        keys.Set("picked", play->PickedBlock());
        engine::JsonValue target = engine::JsonValue::Array();
        target.Append(play->Target().Row);
        target.Append(play->Target().Col);
        keys.Set("target", std::move(target));
        keys.Set("marks", play->MarksShowing());
    }
    if (const KeyFocusCtrl* focus = KeyFocusCtrl::InstanceOrNull())
        keys.Set("focus", focus->FocusedName());
    state.Set("keys", std::move(keys));
}

// Takes a null battle: "playing" is then false and "date" empty, while the best score and the
// streak are still reported, since they come from DailyGame and not from the battle.
void AddDaily(engine::JsonValue& state, const BattleCtrl* battle) {
    engine::JsonValue daily = engine::JsonValue::Object();
    daily.Set("playing", battle && battle->IsDailyGame());
    daily.Set("date", battle ? battle->DailyDate() : std::string());
    daily.Set("best", DailyGame::GetBest());
    const DailyGame::Streak streak = DailyGame::GetStreak();
    daily.Set("streak", streak.days);
    // Empty as long as the streak has no last day; the optional must be tested before it is
    // dereferenced.
    daily.Set("lastDate", streak.last ? DailyGame::DateText(*streak.last) : std::string());
    state.Set("daily", std::move(daily));
}

// Turns two opposite corners into left, top, width and height: (10, 20) and (110, 60) give [10,
// 20, 100, 40]. Screen y grows downwards, so the bottom corner has the larger y and both sizes
// come out positive. The sizes are rounded after the subtraction, not before it.
engine::JsonValue Target(const std::string& name, engine::Vec2 topLeft, engine::Vec2 bottomRight) {
    engine::JsonValue box = engine::JsonValue::Array();
    for (float v : {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y})
        box.Append(Rounded(v));
    engine::JsonValue target = engine::JsonValue::Object();
    target.Set("name", name);
    target.Set("box", std::move(box));
    return target;
}

// Each offered block's pick circle, as its bounding square, by its offer slot.
void AppendBlockTargets(engine::JsonValue& targets, engine::Engine& engine) {
    const BattleCtrl* battle = BattleCtrl::Instance();
    // Without a camera no world point can be turned into pixels, so the blocks are left out and
    // the button targets stay as they are.
    const engine::Camera* camera = engine.MainCamera();
    if (!battle || !camera)
        return;
    for (const BlockCtrl* block : battle->OfferedBlocks()) {
        if (!block || !block->mCollider2D)
            continue;
        const float radius = block->mCollider2D->Radius();
        // World y grows upwards, so the circle's top left corner is at (-radius, radius) in the
        // block's own space. TransformPoint brings in the block's scale, which makes the square
        // shrink and grow with the block.
        const engine::Vec2 corner =
            camera->WorldToScreenPoint(block->transform().TransformPoint({-radius, radius, 0}));
        const engine::Vec2 centre = camera->WorldToScreenPoint(block->transform().Position());
        // The opposite corner is the first one mirrored through the centre: with the centre at
        // (100, 200) and a corner at (80, 180) it is (120, 220). This holds because the circle is
        // taken to be centred on the block's position.
        targets.Append(Target("block" + std::to_string(block->Id()), corner, centre * 2.f - corner));
    }
}

// Where a finger can press, in screen pixels (left, top, width, height): each reachable button by its
// `click` name and each offered block, so that a test on a small screen can measure what a finger has
// to hit.
void AddTargets(engine::JsonValue& state, engine::Engine& engine,
                const std::vector<engine::Button*>& buttons) {
    engine::JsonValue targets = engine::JsonValue::Array();
    for (const engine::Button* button : buttons) {
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        // A button without a canvas has no place on the screen, and one without a name cannot be
        // given to `click`. The first kind can therefore be in "buttons" and still have no box
        // here.
        if (!canvas || button->Name().empty())
            continue;
        const engine::UiBox box = rect->WorldBox();
        // Canvas y grows upwards as well, so the top left corner pairs the smallest x with the
        // largest y.
        targets.Append(Target(button->Name(), canvas->CanvasToScreen({box.min.x, box.max.y}),
                              canvas->CanvasToScreen({box.max.x, box.min.y})));
    }
    AppendBlockTargets(targets, engine);
    state.Set("targets", std::move(targets));
}

// All figures come from a single Read, so they belong to the same summary.
void AddStats(engine::JsonValue& state) {
    const Statistics::Summary s = Statistics::Read();
    engine::JsonValue stats = engine::JsonValue::Object();
    stats.Set("played", s.played);
    stats.Set("best", s.best);
    stats.Set("average", s.average);
    stats.Set("highestNumber", s.highestNumber);
    stats.Set("highestNumberGames", s.highestNumberGames);
    stats.Set("merges", s.merges);
    stats.Set("explosions", s.explosions);
    stats.Set("longestChain", s.longestChain);
    stats.Set("playSeconds", s.playSeconds);
    engine::JsonValue scores = engine::JsonValue::Array();
    for (std::int64_t score : s.lastScores)
        scores.Append(score);
    stats.Set("lastScores", std::move(scores));
    state.Set("stats", std::move(stats));
}

// Called only when the caller passed a provider; without one the line has no "ad" key at all.
void AddAd(engine::JsonValue& state, const engine::SimulatedRewardedVideo& ads) {
    engine::JsonValue ad = engine::JsonValue::Object();
    ad.Set("loaded", ads.IsLoaded());
    ad.Set("showing", ads.IsShowing());
    state.Set("ad", std::move(ad));
}

}  // namespace

std::string StateLine(engine::Engine& engine, const engine::SimulatedRewardedVideo* ads) {
    engine::JsonValue state = engine::JsonValue::Object();
    state.Set("frame", engine.Time().frameCount);
    // Sums of 1/60 are not exact in binary; six places are what a frame clock can mean.
    state.Set("time", std::round(engine.Time().time * 1e6) / 1e6);
    state.Set("scene", engine.ActiveSceneName());
    const BattleCtrl* battle = BattleCtrl::InstanceOrNull();
    if (battle)
        AddBattle(state, *battle);
    const MenuCtrl* menus = MenuCtrl::InstanceOrNull();
    // The score needs the battle menu and not only the menu controller, so the key is missing
    // until that menu is set.
    if (menus && menus->menuBattle)
        state.Set("score", menus->Score());
    // These are the stored values of the normal game: during a daily game "record" is still the
    // normal record, and the daily best is under "daily".
    state.Set("record", Setting::GetRecord());
    state.Set("coins", Setting::GetCoin());
    state.Set("playCount", Setting::GetPlayCount());
    if (menus)
        AddMenus(state, *menus);
    // What a bot can press now, by the names `click` takes.
    const std::vector<engine::Button*> reachable = engine::Ui::ReachableButtons(engine);
    engine::JsonValue buttons = engine::JsonValue::Array();
    // Unnamed buttons are skipped, as `click` has no way to address them.
    for (const engine::Button* button : reachable)
        if (!button->Name().empty())
            buttons.Append(button->Name());
    state.Set("buttons", std::move(buttons));
    // Gets the same list as the names above, so both describe the same moment.
    AddTargets(state, engine, reachable);
    if (ads)
        AddAd(state, *ads);
    AddKeys(state);
    AddDaily(state, battle);
    // The stored document goes in as one string with its own quotes escaped, not as a nested
    // object; a reader has to parse it a second time.
    state.Set("savedGame", Setting::GetSavedGameData());
    state.Set("link", SocialUtil::LastLink());
    AddStats(state);
    return state.Dump();
}

}  // namespace hexfuse
