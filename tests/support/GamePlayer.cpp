/*
 * Drives a whole game in-process by stepping frames by hand and queueing pointer input. StartGame
 * must succeed first, since the other calls reach the engine through the session and the board
 * through the battle instance. The pointer calls turn a world position into a screen point with
 * the main camera, queue it on the engine's input and run a frame so that it takes effect. Drags,
 * taps and button clicks are built from such steps, while PutCell and OfferBlock change the battle
 * directly, without input.
 */
#include "tests/support/GamePlayer.h"

#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRaycast.h"
#include "presentation/BlockCtrl.h"
#include "presentation/CellCtrl.h"
#include "screens/MenuBattleCtrl.h"
#include "screens/MenuCtrl.h"

namespace hexfuse::testing {

bool GamePlayer::StartGame(std::uint64_t seed, std::unique_ptr<engine::Backend> window) {
    // The old game goes first: its bindings hand the services back as they end.
    session.reset();
    // The session was built with a reference to this backend, so the backend can go once the
    // session is gone.
    backend.reset();
    // Past the first start, whose tutorial a test asks for by storing a play count of 0; in the store
    // the game reads, which may be a file of the caller's.
    engine::PreferencesStore& played = store ? *store : preferences;
    if (!played.HasKey("Setting_KeyPlayCount"))
        played.SetInt("Setting_KeyPlayCount", 1);
    backend = window ? std::move(window) : std::make_unique<engine::HeadlessBackend>();
    session = std::make_unique<GameSession>(played, *backend, seed, HEXFUSE_ASSET_DIR, language);
    // Set between construction and Start, so that the mode is in place before the game runs.
    session->Ads().SetMode(adsMode);
    session->Start();
    // Both conditions are needed: the scene must be the active one and its controller must exist.
    // The wait is counted in frames, not in real time, so a slow machine gets the same 600 tries.
    for (int i = 0; i < 600 && (Engine().ActiveSceneName() != "Battle" || !BattleCtrl::InstanceOrNull()); ++i)
        Frames(1);
    if (!BattleCtrl::InstanceOrNull())
        return false;
    Seconds(0.5);  // the offered blocks grow in
    return true;
}

// Each step polls the backend, advances the game by the fixed frame time, then renders. Game time
// therefore depends on the count alone, however long the frames take to compute.
void GamePlayer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        backend->PollEvents(Engine());
        Engine().Frame(GameSession::kFrameSeconds);
        backend->Render(Engine());
    }
}

void GamePlayer::Seconds(double seconds) {
    Frames(static_cast<int>(GameSession::FramesFor(seconds)));
}

// One more frame runs after the wait, even when the battle was already waiting, so a call advances
// the game by at least one frame.
void GamePlayer::UntilWaitingInput() {
    for (int i = 0; i < 600 && Battle().GetCurGameState() != GameState::WaittingInput; ++i)
        Frames(1);
    Frames(1);
}

static engine::Vec2 ToScreen(engine::Engine& e, engine::Vec3 world) {
    return e.MainCamera()->WorldToScreenPoint(world);
}

void GamePlayer::Down(engine::Vec3 world) {
    Engine().GetInput().QueuePointerDown(ToScreen(Engine(), world));
    Frames(1);
}

void GamePlayer::Move(engine::Vec3 world) {
    Engine().GetInput().QueuePointerMove(ToScreen(Engine(), world));
    Frames(1);
}

void GamePlayer::Up() {
    Engine().GetInput().QueuePointerUp();
    Frames(1);
}

// An empty offer slot returns at once, without input and without a frame passing.
void GamePlayer::DragBlockTo(int k, Coor firstCellSlot) {
    BlockCtrl* block = Battle().OfferedBlocks()[k];
    if (!block)
        return;
    const engine::Vec3 rest = block->transform().Position();
    Down(rest);
    // A small move first, so that the block is already being dragged when its cell offset is
    // measured below.
    Move(rest + engine::Vec3(0.5f, 0.5f, 0));
    // Where the block's first cell sits relative to its centre once lifted to the dragging scale.
    Frames(2);
    const engine::Vec3 offset = block->Cells()[0]->transform().Position() - block->transform().Position();
    const engine::Vec3 slot = BattleCtrl::GetCellPos(firstCellSlot.Row, firstCellSlot.Col);
    // The dragged block floats above the pointer, so the pointer aims lower by that height and
    // back by the cell's offset. With the slot at (0, 0), an offset of (-0.5, 0) and a height of
    // 1, the pointer goes to (0.5, -1): the centre is then at (0.5, 0) and the first cell at (0,
    // 0).
    const engine::Vec3 pointer =
        slot - offset - engine::Vec3(0, Battle().GetOffsetBetweenMouseAndBlockForDragging(), 0);
    Move(pointer);
    Up();
}

void GamePlayer::TapBlock(int k) {
    const engine::Vec3 rest = Battle().OfferedBlocks()[k]->transform().Position();
    Down(rest);
    Up();
}

// The first active button with a matching call wins. Press and release are queued together, ahead
// of the single frame.
engine::Button* GamePlayer::TapButton(const std::string& owner, const std::string& handler) {
    for (engine::Button* button : Engine().FindComponents<engine::Button>()) {
        if (!button->gameObject().ActiveInHierarchy() || !button->Calls(owner, handler))
            continue;
        Engine().GetInput().QueuePointerDown(engine::Ui::ScreenCenterOf(button->gameObject()));
        Engine().GetInput().QueuePointerUp();
        Frames(1);
        return button;
    }
    return nullptr;
}

bool GamePlayer::Click(const std::string& owner, const std::string& handler) {
    engine::Button* button = TapButton(owner, handler);
    if (!button)
        return false;
    // A zoom button reports its click once its animation is over.
    const engine::Handle<engine::Button> tapped = button->gameObject().HandleOf(button);
    // Ends after 120 frames at the latest, or earlier when the handle no longer holds a button or
    // the click has been reported. The result is true in each case: it says that a button was
    // tapped, not that its click arrived.
    for (int frame = 0; frame < 120 && tapped && tapped->ClickPending(); ++frame)
        Frames(1);
    return true;
}

void GamePlayer::PutCell(Coor coor, int number) {
    CellCtrl* cell = CellCtrl::CreateCell(number);
    Battle().PlaceCellOnBoard(cell, coor);
}

void GamePlayer::OfferBlock(int k, const std::vector<int>& numbers) {
    BattleCtrl::Setup setup;
    // Two numbers make a two-cell block; any other count is passed on as a one-cell block.
    setup.offers[k] = BlockData(numbers.size() == 2 ? BlockType::Two : BlockType::One, numbers);
    Battle().Arrange(setup);
}

std::vector<std::array<int, 3>> GamePlayer::BoardCells() {
    std::vector<std::array<int, 3>> cells;
    for (int r = 0; r < BattleCtrl::RowNum; ++r)
        for (int c = 0; c < BattleCtrl::ColNum; ++c)
            if (CellCtrl* cell = Battle().CellAt({r, c}))
                cells.push_back({r, c, cell->Number()});
    return cells;
}

std::int64_t GamePlayer::Score() {
    return MenuCtrl::Instance()->Score();
}

}  // namespace hexfuse::testing
