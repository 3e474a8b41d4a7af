#pragma once
// What an offered block is made of, and the weighted entries its numbers are drawn from.

#include <vector>

namespace hexfuse {

enum class BlockType {
    Invalid = 0,
    One = 1,
    Two = 2,
};

struct BlockData {
    hexfuse::BlockType BlockType = hexfuse::BlockType::Invalid;
    // Entry i becomes cell i of the block.
    std::vector<int> Numbers;

    BlockData() = default;
    BlockData(hexfuse::BlockType type, std::vector<int> numbers)
        : BlockType(type), Numbers(std::move(numbers)) {}
};

struct DataProb {
    int number = 0;
    int prob = 0;  // weight; 0 is never drawn
};

}  // namespace hexfuse
