#include "sim/SimGame.h"

#include <algorithm>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "presentation/ZoomButtonCtrl.h"
#include "screens/MenuCtrl.h"
#include "services/AdCtrl.h"
#include "services/Setting.h"

namespace hexfuse::sim {
namespace {

// What the pointer path of realtime mode takes, reckoned the same way in fast mode: a drag is a press,
// two steps of travel, two frames of lifting and the release; a turn is a tap and the 0.1 s turn. The
// input is back two frames after a release that merges nothing, and a merge pass gives it back two
// frames before its reckoned hold is over (its first steps start with the release's frames).
constexpr double kDragSeconds = 5.0 / 60;
constexpr double kNoMergeSeconds = 2.0 / 60;
constexpr double kMergeOverlapSeconds = 2.0 / 60;
constexpr double kTapSeconds = 8.0 / 60;
// A zoom button reports its click when it has grown and shrunk back, in the frame after.
constexpr double kZoomClickSeconds =
    ZoomButtonCtrl::ZoomInDuration + ZoomButtonCtrl::ZoomOutDuration + GameSession::kFrameSeconds;
// The continue dialog drops in for 0.5 s before its buttons are pressed; its close button shows once
// the drop-in (1.21 s) and the countdown's start (1.25 s) are over.
constexpr double kContinueDialogSeconds = 0.6;
// An item's button, then for the remove-cell item the frame it arms in and the tap on the cell; the
// change-blocks item's new blocks grow in for four frames.
constexpr double kRemoveCellSeconds = kZoomClickSeconds + GameSession::kFrameSeconds;
constexpr double kChangeBlocksSeconds = kZoomClickSeconds + 4 * GameSession::kFrameSeconds;
constexpr double kCloseButtonSeconds = 2.45;
constexpr double kExplosionSeconds = 1.05;
// The board's game-over animation, which every game-over screen follows, then the screen's two fades
// before its video button is pressed.
constexpr double kGameOverAnimSeconds = 2.95;
constexpr double kGameOverScreenSeconds = 1.1;
// The slowest a game can settle: the continue dialog, a video, the game-over animation and screen.
constexpr double kLongestSettleSeconds = 60;

BattleCtrl& Battle() {
    return *BattleCtrl::Instance();
}

bool Active(const engine::Component* c) {
    return c && c->gameObject().ActiveInHierarchy();
}

}  // namespace

SimGame::SimGame(const std::string& assetDir, const SimConfig& config, FrameMode mode)
    : config_(config), mode_(mode), session_(preferences_, backend_, 0, assetDir) {
    BattleTuning::Use(config_.tuning);
}

SimGame::~SimGame() {
    BattleTuning::Use({});
}

double SimGame::GameSeconds() {
    return mode_ == FrameMode::Fast ? fastSeconds_ : session_.Engine().Time().time - startSeconds_;
}

void SimGame::ResetPlayer() {
    preferences_.SetInt(Setting::KeyPlayCount, config_.playCount - 1);
    preferences_.SetInt(Setting::KeyCoin, config_.startCoins);
    preferences_.SetString(Setting::KeyRecord, "0");
    preferences_.SetString(Setting::DailyGame_KeyBest, "0");
    preferences_.SetString(Setting::KeySavedGameData, "");
    // A player who has answered the rating prompt and has an id: nothing of either draws a number.
    preferences_.SetInt(Setting::SocialUtil_KeyRated, 1);
    // Both of the form the game makes, or it would make new ones (drawing numbers) and warn each game.
    preferences_.SetString(Setting::FirebaseUtil_KeyPlayerId, "0-000-English");
    preferences_.SetString(Setting::FirebaseUtil_KeyDatePath, "1-1");
    // Every game starts with a video ready, whatever the last one left behind.
    engine::SimulatedRewardedVideo& ads = session_.Ads();
    if (ads.IsShowing())
        ads.Close();
    if (!ads.IsLoaded()) {
        ads.LoadAd({}, Setting::Id_Reward());
        ads.Pump(engine::SimulatedRewardedVideo::LoadSeconds * 2);
    }
}

void SimGame::StartBattle(std::uint64_t seed) {
    ResetPlayer();
    continueDecided_ = false;
    gameOverVideoDecided_ = false;
    Engine().GetRandom().Seed(seed);
    // Until the battle scene is built there is no controller to ask.
    const auto ready = [this] {
        return BattleCtrl::InstanceOrNull() && Battle().OfferedBlocks()[0] &&
               Battle().IsDailyGame() == !daily_.empty();
    };
    const bool first = !started_;
    if (first) {
        session_.Start();
        started_ = true;
    }
    if (!first || !daily_.empty()) {
        // The first battle of a run is the normal game's: a daily game replaces it once it is up.
        for (int i = 0; i < 600 && first && !(BattleCtrl::InstanceOrNull() && Battle().OfferedBlocks()[0]);
             ++i)
            Frame();
        if (daily_.empty())
            Battle().Restart();
        else
            Battle().PlayDailyGame(daily_);
        // The scene is rebuilt at the end of this frame; the new controller starts in the next.
        Frame();
    }
    for (int i = 0; i < 600 && !ready(); ++i)
        Frame();
    startSeconds_ = Engine().Time().time;
    fastSeconds_ = 0;
    // The offered blocks grow in.
    const int frames = mode_ == FrameMode::Fast ? 1 : static_cast<int>(GameSession::FramesFor(0.5));
    for (int i = 0; i < frames; ++i)
        Frame();
}

void SimGame::Frame() {
    if (mode_ == FrameMode::Fast) {
        Engine().Frame(kFastFrameSeconds);
        return;
    }
    backend_.PollEvents(Engine());
    Engine().Frame(GameSession::kFrameSeconds);
    backend_.Render(Engine());
}

SimGame::Phase SimGame::CurrentPhase() {
    // Before the battle scene is built, nothing is there to play.
    const BattleCtrl* battle = BattleCtrl::InstanceOrNull();
    const MenuCtrl* menus = MenuCtrl::InstanceOrNull();
    if (!battle || !menus)
        return Phase::Settling;
    if (battle->GetCurGameState() == GameState::WaittingInput)
        return Phase::Move;
    if (battle->GetCurGameState() != GameState::GameOver)
        return Phase::Settling;
    if (Active(menus->menuContinue) && !continueDecided_)
        return Phase::Continue;
    if (!Active(menus->menuGameOver))
        return Phase::Settling;
    if (!gameOverVideoDecided_)
        return Phase::GameOverScreen;
    return session_.Ads().IsShowing() ? Phase::Settling : Phase::Ended;
}

void SimGame::Settle() {
    const long limit = mode_ == FrameMode::Fast
                           ? static_cast<long>(kLongestSettleSeconds / kFastFrameSeconds) + 200
                           : GameSession::FramesFor(kLongestSettleSeconds);
    // Realtime mode lets the new offered block grow to its size before the pointer looks for its cells;
    // fast mode places by slot, and a move that merges nothing needs no frame at all.
    if (mode_ == FrameMode::Realtime)
        Frame();
    for (long i = 0; i < limit && CurrentPhase() == Phase::Settling; ++i)
        Frame();
}

GameView SimGame::View() const {
    GameView view;
    const BattleCtrl& battle = Battle();
    for (Coor c : BattleCtrl::AllSlots())
        if (const CellCtrl* cell = battle.CellAt(c))
            view.board.Set(c, cell->Number());
    for (std::size_t k = 0; k < view.offers.size(); ++k) {
        const BlockCtrl* block = battle.OfferedBlocks()[k];
        if (!block)
            continue;
        Offer& offer = view.offers[k];
        offer.type = block->Type();
        offer.rotation = block->RotationId();
        for (std::size_t i = 0; i < block->Cells().size() && i < offer.numbers.size(); ++i)
            offer.numbers[i] = block->Cells()[i]->Number();
    }
    view.coins = Setting::GetCoin();
    view.priceRemoveCell = battle.ItemPrice(ItemType::RemoveCell);
    view.priceChangeBlocks = battle.ItemPrice(ItemType::ChangeBlocks);
    return view;
}

void SimGame::PointerAt(engine::Vec3 world, bool down) {
    const engine::Vec2 screen = Engine().MainCamera()->WorldToScreenPoint(world);
    if (down)
        Engine().GetInput().QueuePointerDown(screen);
    else
        Engine().GetInput().QueuePointerMove(screen);
    Frame();
}

void SimGame::PointerUp() {
    Engine().GetInput().QueuePointerUp();
    Frame();
}

bool SimGame::Click(const std::string& owner, const std::string& handler) {
    for (engine::Button* button : Engine().FindComponents<engine::Button>()) {
        if (!button->gameObject().ActiveInHierarchy() || !button->Calls(owner, handler))
            continue;
        Engine().GetInput().QueuePointerDown(engine::Ui::ScreenCenterOf(button->gameObject()));
        Engine().GetInput().QueuePointerUp();
        Frame();
        // A zoom button reports its click once its animation is over.
        const engine::Handle<engine::Button> tapped = button->gameObject().HandleOf(button);
        for (int frame = 0; frame < 120 && tapped && tapped->ClickPending(); ++frame)
            Frame();
        return true;
    }
    engine::Log::Error("sim: no active button calls " + owner + "." + handler);
    return false;
}

void SimGame::Tap(int k) {
    BlockCtrl* block = Battle().OfferedBlocks()[static_cast<std::size_t>(k)];
    if (mode_ == FrameMode::Fast) {
        // What a press and a release without travel do, with the 0.1 s turn completed at once (its
        // callbacks turn the cells and free the block for the next turn).
        block->Rotate();
        Engine().Tweens().CompleteAll(block->gameObject().GetHandle(), true);
        return;
    }
    const engine::Vec3 rest = block->transform().Position();
    PointerAt(rest, true);
    PointerUp();
    for (int i = 0; i < 60 && block->IsRotating(); ++i)
        Frame();
}

bool SimGame::Drop(const Placement& p) {
    BattleCtrl& battle = Battle();
    BlockCtrl* block = battle.OfferedBlocks()[static_cast<std::size_t>(p.block)];
    const engine::Vec3 slot = BattleCtrl::GetCellPos(p.first.Row, p.first.Col);
    // Where the first cell sits from the block's centre at the board size, which is where it lands.
    const auto firstCellOffset = [block] {
        const float scale = block->transform().LocalScale().x;
        const engine::Vec3 d = block->Cells()[0]->transform().Position() - block->transform().Position();
        return scale > 0 ? d * (1 / scale) : d;
    };
    if (mode_ == FrameMode::Fast) {
        // A finished drag, released with the first cell over the slot.
        return battle.PlaceOfferedBlock(p.block, p.first, p.rotation);
    }
    const int emptyBefore = View().board.EmptyCount();
    const engine::Vec3 rest = block->transform().Position();
    PointerAt(rest, true);
    PointerAt(rest + engine::Vec3(0.5f, 0.5f, 0), false);
    Frame();
    Frame();
    const engine::Vec3 lift(0, battle.GetOffsetBetweenMouseAndBlockForDragging(), 0);
    PointerAt(slot - firstCellOffset() - lift, false);
    PointerUp();
    // Taken, the cells are on the board at once: a slide lasts many frames longer than the release.
    return View().board.EmptyCount() < emptyBefore;
}

void SimGame::RemoveCell(Coor cell) {
    if (mode_ == FrameMode::Fast) {
        fastSeconds_ += kRemoveCellSeconds;
        Battle().OnClickRemove();
        // The item arms in the frame after the press on its button.
        Frame();
        Battle().RemoveCell(cell);
        return;
    }
    Click("battle", "OnClickRemove");
    Frame();
    PointerAt(BattleCtrl::GetCellPos(cell.Row, cell.Col), true);
    PointerUp();
}

void SimGame::ChangeBlocks() {
    if (mode_ == FrameMode::Fast) {
        fastSeconds_ += kChangeBlocksSeconds;
        Battle().OnClickChangeBlocks();
    } else {
        Click("battle", "OnClickChangeBlocks");
    }
}

void SimGame::Continue(bool watch) {
    continueDecided_ = true;
    MenuContinueCtrl* dialog = MenuCtrl::Instance()->menuContinue;
    if (mode_ == FrameMode::Fast) {
        fastSeconds_ += watch ? kContinueDialogSeconds + kZoomClickSeconds +
                                    engine::SimulatedRewardedVideo::VideoSeconds + kExplosionSeconds
                              : kCloseButtonSeconds + kZoomClickSeconds;
        if (watch)
            dialog->OnTouchBtn_WatchAds();
        else
            dialog->OnTouchBtn_Close();
        return;
    }
    const double wait = watch ? kContinueDialogSeconds : kCloseButtonSeconds;
    const long frames = GameSession::FramesFor(wait);
    for (long i = 0; i < frames || (!watch && !dialog->closeBtn->ActiveInHierarchy() && i < 10 * frames); ++i)
        Frame();
    Click("menuContinue", watch ? "OnTouchBtn_WatchAds" : "OnTouchBtn_Close");
}

void SimGame::WatchGameOverVideo(bool willing) {
    gameOverVideoDecided_ = true;
    const MenuGameOverCtrl* screen = MenuCtrl::Instance()->menuGameOver;
    if (!willing || !screen->rewardBtnContainer->ActiveInHierarchy())
        return;
    if (mode_ == FrameMode::Fast) {
        fastSeconds_ +=
            kGameOverScreenSeconds + kZoomClickSeconds + engine::SimulatedRewardedVideo::VideoSeconds;
        MenuCtrl::Instance()->menuGameOver->OnTouchBtnReward();
        return;
    }
    for (long i = 0; i < GameSession::FramesFor(kGameOverScreenSeconds); ++i)
        Frame();
    Click("menuGameOver", "OnTouchBtnReward");
}

GameRecord SimGame::Play(Bot& bot, std::uint64_t seed, const std::function<void()>& afterMove) {
    GameRecord record;
    record.seed = seed;
    StartBattle(seed);
    // The bot's own numbers, apart from the game's.
    engine::Random botRandom(seed ^ 0x9E3779B97F4A7C15ull);
    // Whether this player watches each video, drawn once a game from a generator of its own, so that a
    // chance changes nothing else of the game.
    engine::Random playerRandom(seed ^ 0xD1B54A32D192ED03ull);
    const bool watchesContinueVideo =
        config_.watchContinueVideo && playerRandom.Value() < config_.watchContinueVideoChance;
    const bool watchesGameOverVideo =
        config_.watchGameOverVideo && playerRandom.Value() < config_.watchGameOverVideoChance;
    int spent = 0;
    // The numbers placed count as reached too: the offer may hold a number no merge has made yet.
    int biggestPlaced = 0;
    int step = 0;
    for (; step < stepCap_; ++step) {
        const Phase phase = CurrentPhase();
        if (phase == Phase::Ended || phase == Phase::Settling)
            break;
        if (phase == Phase::Continue) {
            const bool watch = watchesContinueVideo && AdCtrl::Instance()->IsRewardedVideoAvaiable();
            Continue(watch);
            record.continueUsed = record.continueUsed || watch;
            Settle();
            continue;
        }
        if (phase == Phase::GameOverScreen) {
            if (mode_ == FrameMode::Fast)
                fastSeconds_ += kGameOverAnimSeconds;
            WatchGameOverVideo(watchesGameOverVideo);
            Settle();
            continue;
        }
        const GameView view = View();
        if (view.board.Placements(0, view.offers[0]).empty() &&
            view.board.Placements(1, view.offers[1]).empty())
            break;
        const Action action = bot.Choose(view, botRandom);
        if (action.kind == Action::Kind::RemoveCell) {
            spent += view.priceRemoveCell;
            ++record.itemsUsed;
            RemoveCell(action.cell);
            Settle();
        } else if (action.kind == Action::Kind::ChangeBlocks) {
            spent += view.priceChangeBlocks;
            ++record.itemsUsed;
            ChangeBlocks();
            Settle();
        } else {
            const Placement& p = action.placement;
            const Offer& offer = view.offers[static_cast<std::size_t>(p.block)];
            biggestPlaced = std::max({biggestPlaced, offer.numbers[0], offer.numbers[1]});
            SimBoard foretold = view.board;
            const MoveOutcome predicted = foretold.Play(p, offer);
            const std::int64_t scoreBefore = MenuCtrl::Instance()->Score();
            const int taps = (p.rotation - offer.rotation + 6) % 6;
            for (int i = 0; i < taps && offer.type == BlockType::Two; ++i)
                Tap(p.block);
            if (!Drop(p)) {
                engine::Log::Error("sim: the game refused the placement on " + p.first.ToString());
                ++record.mispredictions;
                break;
            }
            Settle();
            ++record.moves;
            const std::int64_t scored = MenuCtrl::Instance()->Score() - scoreBefore;
            const int merges = Battle().mergeNumThisTurn();
            if (scored != predicted.score || merges != predicted.merges)
                ++record.mispredictions;
            record.merges += merges;
            record.longestChain = std::max(record.longestChain, merges);
            record.explosions += predicted.explosions;
            if (mode_ == FrameMode::Fast)
                fastSeconds_ += kDragSeconds + kTapSeconds * (offer.type == BlockType::Two ? taps : 0) +
                                (predicted.holdSeconds > 0 ? predicted.holdSeconds - kMergeOverlapSeconds
                                                           : kNoMergeSeconds);
        }
        if (afterMove)
            afterMove();
    }
    record.score = MenuCtrl::Instance()->Score();
    record.cutOff = step == stepCap_ && CurrentPhase() != Phase::Ended;
    record.biggestNumber = std::max(Battle().BiggestNumber(), biggestPlaced);
    record.coinsEarned = Setting::GetCoin() - config_.startCoins + spent;
    record.durationSeconds = GameSeconds();
    return record;
}

}  // namespace hexfuse::sim
