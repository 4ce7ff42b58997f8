/*
 * Declares the library's item types without their definitions, so that headers can hold pointers
 * to them cheaply, and defines the small enums they share.
 */
#pragma once

#include "services/library/BaseLibData.h"

namespace tallowby::assets {
struct BundleLibItem;
}

namespace tallowby::game {

using library::LibItems;
using library::LibPtr;

class Drop;
class Price;
struct BankLibItem;
struct BaseLevelLibItem;
struct BoostLibItem;
struct DecorLibItem;
struct LevelHardnessLibItem;
struct LevelLibItem;
struct LevelMetaLibItem;
struct LevelTimeLibItem;
struct LibrariesData;
struct LocationLibItem;
struct MarketLibItem;
struct MovieLibItem;
struct QuestChapterLibItem;
struct QuestLibItem;
struct TutorialStepLibItem;

enum class CurrencyType { Coin = 1, Crystal = 2 };

// Numbered on from 1, so `ExtraTurns` is 9 and zero is no boost.
enum class BoostType { Line = 1, Bomb, ColorBomb, Shovel, Saber, Anchor, Painter, Mortar, ExtraTurns };

enum class BankType { None, SimpleBank, Bundle, Cascade, BoostsOffer };

} // namespace tallowby::game
