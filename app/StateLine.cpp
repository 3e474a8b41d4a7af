#include "app/StateLine.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Engine.h"

namespace hexfuse {

std::string StateLine(engine::Engine& engine) {
    nlohmann::ordered_json state;
    state["frame"] = engine.Time().frameCount;
    // Sums of 1/60 are not exact in binary; six places are what a frame clock can mean.
    state["time"] = std::round(engine.Time().time * 1e6) / 1e6;
    state["scene"] = engine.ActiveSceneName();
    return state.dump();
}

}  // namespace hexfuse
