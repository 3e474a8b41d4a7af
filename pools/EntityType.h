#pragma once
// The kinds of pooled scene objects, stored as integers.

#include <string>

namespace hexfuse {

enum class EntityType {
    Invalid = 0,
    BgCell = 1,
    Block = 2,
    Cell = 3,
    Digit = 4,
    ExplodeImg = 5,
    Point = 6,
    CellTutorial = 7,
    ComboTxt = 8,
};

// The kind's name as the pool's log lines spell it ("Digit").
std::string EntityTypeName(EntityType type);

}  // namespace hexfuse
