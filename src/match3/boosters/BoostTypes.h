#pragma once

#include <string>

namespace tallowby::match3 {

// Level files and replays hold these numbers.

enum class BoostTileType { Line = 1, Bomb = 2, Jet = 3, ColorBomb = 4 };

/// The boosters that the player can take into a level.
enum class StartBoostType { Line = 1, Bomb = 2, ColorBomb = 3 };

/// The tools that the player can use during a level.
enum class BoostActionType { None = 0, Shovel = 1, Saber = 2, Anchor = 3 };

/// The enumerator's name, or the number for a value that has none.
std::string NameOf(BoostTileType type);
std::string NameOf(StartBoostType type);
std::string NameOf(BoostActionType type);

/// How much a turn hint gains by making or firing this booster.
int GetBoostTileTypeTurnHintRating(BoostTileType type);

} // namespace tallowby::match3
