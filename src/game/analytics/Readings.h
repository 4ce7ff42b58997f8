#pragma once

#include <cstdint>

#include "platform/render/GraphicsFacts.h"

// What events and error reports both say. All of it can be read at any stage of loading.

namespace tallowby::game {

struct BaseLevelLibItem;
class Player;

namespace readings {

/// Bytes in RAM plus bytes on the heap, held to what 32 bits can count.
std::uint32_t UsedMemory();
GraphicsFacts Graphics();

/// Null until the player's controllers may be used.
Player* LoadedPlayer();
/// Null before the player has loaded, and past the last level.
const BaseLevelLibItem* CurrentLevel();

} // namespace readings
} // namespace tallowby::game
