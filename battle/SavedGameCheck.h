#pragma once
// The test a stored saved game passes before anything of it is restored. A document is restored as a
// whole or not at all, so every member is checked first: types, slots on the board, numbers a cell can
// carry, block kinds that match their numbers, values the controller's fields can hold.

#include <string>

#include "platform/Json.h"

namespace hexfuse {

// What is wrong with the document, in words for a log line; empty when the game could have written it.
// Members left out are accepted: they read as their defaults.
std::string SavedGameFault(const engine::JsonValue& doc);

}  // namespace hexfuse
