// Block generation: the kinds follow the free space on the board, the numbers are drawn up to the
// highest number reached, and the maximum-number check list is kept for the saved game.
#include <algorithm>
#include <cstdlib>

#include "battle/BattleCtrl.h"
#include "platform/Engine.h"
#include "presentation/BlockCtrl.h"
#include "services/AudioCtrl.h"
#include "services/MathUtil.h"

namespace hexfuse {

// Both kinds are drawn in one go for the free space as it is now, then used by slot index. An
// occupied slot gets nullopt and draws no data, so the maximum-number check list moves on only for
// blocks that are really made.
void BattleCtrl::GenStartingBlocks() {
    const std::vector<BlockType> kinds = GenBlockTypes();
    std::vector<std::optional<BlockData>> datas;
    for (int k = 0; k < StartingBlockNum; ++k) {
        if (startingBlocks[k])
            datas.push_back(std::nullopt);
        else
            datas.push_back(BlockData(kinds[k], GenDataForBlockType(kinds[k], NextCheckForMaxNumber())));
    }
    GenStartingBlocksFrom(datas);
}

void BattleCtrl::GenStartingBlocksFrom(const std::vector<std::optional<BlockData>>& blockDatas) {
    const std::vector<engine::Vec3>& rest = isTutorial ? tutorial_.tutorialStartingPos : startingPos;
    for (int k = 0; k < StartingBlockNum; ++k) {
        if (startingBlocks[k])
            continue;
        if (k >= static_cast<int>(blockDatas.size()))
            break;
        // An empty slot must have a value here; nullopt is allowed only where the slot is already
        // filled, since that case was skipped above.
        BlockCtrl* block = BlockCtrl::CreateBlock(k, *blockDatas[k]);
        block->transform().SetPosition(rest[k]);
        block->PlayAppearAnim();
        startingBlocks[k] = block;
    }
    AudioCtrl::Instance()->PlayEffect(AudioCtrl::Instance()->blockAppear, -1);
}

// Returns one kind per slot, so that together they never ask for more cells than are free, though
// the cells need not be adjacent.
std::vector<BlockType> BattleCtrl::GenBlockTypes() {
    const int empty = GetEmptyCellNum();
    const bool two = CanPlaceBlockTwo();
    auto randomKind = [this] { return static_cast<BlockType>(engine().GetRandom().Range(1, 3)); };
    if (!two || empty <= 2)
        return {BlockType::One, BlockType::One};
    // With 3 or 4 cells free only the first block may have two cells: at worst the pair takes 3.
    if (empty < 5)
        return {randomKind(), BlockType::One};
    const BlockType first = randomKind();
    return {first, randomKind()};
}

// Weights cover 1 to biggestNumber, which must not exceed MaxNumber, the size of the tuned table.
// With hasMN, MaxNumber takes one place: a one-cell block then draws nothing, a two-cell block
// draws one number. The shuffle keeps MaxNumber from always being the first cell.
std::vector<int> BattleCtrl::GenDataForBlockType(BlockType type, bool hasMN) {
    std::vector<DataProb> weights;
    const std::array<int, MaxNumber>& tuned = BattleTuning::Current().numberWeights;
    for (int i = 1; i <= biggestNumber; ++i)
        weights.push_back({i, tuned[static_cast<std::size_t>(i - 1)]});
    std::vector<int> result;
    if (hasMN)
        result.push_back(MaxNumber);
    const std::size_t needed = type == BlockType::Two ? 2 : 1;
    while (result.size() < needed)
        result.push_back(PickRandomFromList(weights));
    return MathUtil::GetShuffle(result);
}

// Draws by weight and takes the entry out of the caller's list, so two numbers drawn for one block
// differ. The list must not be empty. With weights 5, 3, 2 the sum is 10: r = 5 draws the first
// entry, r = 6 the second, r = 9 the third.
int BattleCtrl::PickRandomFromList(std::vector<DataProb>& list) {
    int sum = 0;
    for (const DataProb& d : list)
        sum += d.prob;
    const int r = engine().GetRandom().Range(0, sum);
    // The first entry whose running total reaches r (not passes it) is drawn.
    std::size_t picked = 0;
    int total = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        total += list[i].prob;
        if (total >= r) {
            picked = i;
            break;
        }
    }
    const int number = list[picked].number;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(picked));
    return number;
}

bool BattleCtrl::NeedGenNewStartingBlocks() const {
    for (BlockCtrl* block : startingBlocks)
        if (!block)
            return true;
    return false;
}

int BattleCtrl::GetEmptyCellNum() const {
    return static_cast<int>(
        std::count_if(AllSlots().begin(), AllSlots().end(), [this](Coor c) { return !CellAt(c); }));
}

// One free slot with a free neighbour is enough. Neighbour coordinates can lie off the board,
// hence the range check before the cell is looked up.
bool BattleCtrl::CanPlaceBlockTwo() const {
    for (Coor slot : AllSlots()) {
        if (CellAt(slot))
            continue;
        for (Coor n : GetNeighbourCoors(slot))
            if (n.IsValid(RowNum, ColNum) && !CellAt(n))
                return true;
    }
    return false;
}

// Appends seven entries, one of them true, and leaves the refill count and the window size alone,
// so it does not bring the window's growth nearer.
void BattleCtrl::RefreshListCheckingGenMNForBeginner() {
    for (int i = 0; i < 6; ++i)
        genMN_.listCheckingGenMN.push_back(false);
    genMN_.listCheckingGenMN.push_back(true);
    genMN_.listCheckingGenMN = MathUtil::GetShuffle(genMN_.listCheckingGenMN);
}

// Appends one window of entries with a single true: a windowGenMN of 5 gives four false and one
// true in random order.
void BattleCtrl::RefreshListCheckingGenMN() {
    for (int i = 0; i < genMN_.windowGenMN - 1; ++i)
        genMN_.listCheckingGenMN.push_back(false);
    genMN_.listCheckingGenMN.push_back(true);
    genMN_.listCheckingGenMN = MathUtil::GetShuffle(genMN_.listCheckingGenMN);
    ++genMN_.countForGenList;
    const BattleTuning& tuning = BattleTuning::Current();
    // The window grows after its list is built, so the new size counts from the next refill. With
    // windowGrowEvery at 3, refills 3, 6 and 9 each add one, up to windowGenMNMax; zero turns
    // growth off and keeps the modulo from dividing by zero.
    if (genMN_.countForGenList >= 1 && tuning.windowGrowEvery > 0 &&
        genMN_.countForGenList % tuning.windowGrowEvery == 0)
        genMN_.windowGenMN = std::min(genMN_.windowGenMN + 1, tuning.windowGenMNMax);
}

// Each call uses up one entry, so ask once per block. A refill adds at least the true entry, so
// front() is valid after it.
bool BattleCtrl::NextCheckForMaxNumber() {
    if (!BattleTuning::Current().maxNumberFromCheckList)
        return false;
    if (genMN_.listCheckingGenMN.empty())
        RefreshListCheckingGenMN();
    const bool carries = genMN_.listCheckingGenMN.front();
    genMN_.listCheckingGenMN.erase(genMN_.listCheckingGenMN.begin());
    return carries;
}

}  // namespace hexfuse
