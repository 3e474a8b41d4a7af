/*
 * Turns a kind into text for the pool's messages, which GameObjectPool and PoolDict build from it.
 */
#include "pools/EntityType.h"

namespace hexfuse {

std::string EntityTypeName(EntityType type) {
    switch (type) {
        case EntityType::Invalid:
            return "Invalid";
        case EntityType::BgCell:
            return "BgCell";
        case EntityType::Block:
            return "Block";
        case EntityType::Cell:
            return "Cell";
        case EntityType::Digit:
            return "Digit";
        case EntityType::ExplodeImg:
            return "ExplodeImg";
        case EntityType::Point:
            return "Point";
        case EntityType::CellTutorial:
            return "CellTutorial";
        case EntityType::ComboTxt:
            return "ComboTxt";
    }
    // Reached only for a value outside the named kinds, which comes out as its number: 12 gives
    // "12".
    return std::to_string(static_cast<int>(type));
}

}  // namespace hexfuse
