#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/Json.h"

namespace tallowby::test {

/// A small game library that does not change with the real content.
///
/// Levels 1 to 3, with a time level and then a meta level before level 3. Chapter 1 has quests 1 to 5, of which 3
/// needs 1; chapter 2 has quests 6 and 7. Pack 7 is a plain pack, 20 and 21 a chain, 30 and 31 a boosts offer.
Json TestLibrary();

/// Drop or price blocks.
Json Coins(int count);

} // namespace tallowby::test
