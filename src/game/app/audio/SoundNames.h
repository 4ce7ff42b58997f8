/*
 * Defines the sound and music names once, as lists that take a macro `X` and apply it to each
 * name. Expanding a list with one macro yields the enumerators, and with another the matching
 * strings, so the two cannot drift apart. A new clip is added to its list and nowhere else here.
 */
#pragma once

#include <span>
#include <string_view>

namespace tallowby::game {

// Each name is both an enumerator and the name of a clip in the audio databases.
// clang-format off
#define CORVETTA_SOUNDS(X) \
    X(AttackIslandBurn) X(AttackIslandCannonLoad) X(AttackIslandDestroyBuilding) X(AttackIslandDestroyPets) \
    X(AttackIslandShield) X(AttackIslandShot) X(AttackIslandTurnNoise) X(M3BoostAnchor) X(M3BoostGemBomb) \
    X(M3BoostGemColorBombExplosion) X(M3BoostGemColorBombMelody) X(M3BoostGemColorBombSpin) \
    X(M3BoostGemColorBombTake) X(M3BoostGemJetFly) X(M3BoostGemJetIn) X(M3BoostGemPairDoubleBomb) \
    X(M3BoostGemPairDoubleColorBomb) X(M3BoostGemPairRocketBomb) X(M3BoostGemRocket) X(M3BoostIn) X(M3BoostSaber) \
    X(M3BoostShovel) X(M3BoostSpawn) X(M3BoxDamage1) X(M3BoxDamage2) X(M3CauldronHit) X(M3CauldronOff) \
    X(M3CloudDestroy) X(M3CoconutIn) X(M3CoconutOut) X(M3GemDestroy1) X(M3GemDestroy2) X(M3GemSlide) X(M3GoalDone) \
    X(M3HelmDamage1) X(M3HelmDamage2) X(M3MaskBoxDamage) X(M3MaskBoxHit1) X(M3MaskBoxHit2) X(M3OrangeBoxDamage) \
    X(M3OrangeBoxHit1) X(M3OrangeBoxHit2) X(M3RopeDamage) X(M3RopeHit) X(M3RuneDamage) X(M3RuneHit1) \
    X(M3SandCastleDamage) X(M3SandCastleHit) X(M3SandDamage) X(M3SandHit) X(M3Swipe) X(M3TotemDamage) \
    X(M3WallDamage) X(M3WallHit) X(M3TimeAlert) X(M3TimeFailLogoIn) X(M3TimeFailLogoOut) X(M3PvpGemDestroy1) \
    X(M3PvpGemDestroy2) X(M3PvpHit) X(M3PvpShipDestroy) X(M3PvpWaterDrop) X(MetaAmbientMain) X(MetaBuildingUpgrade) \
    X(MetaPetsUpgrade) X(TreasureSearchBubbleIn) X(TreasureSearchBubbleOut) X(TreasureSearchChestOpen) \
    X(TreasureSearchCoins) X(TreasureSearchKeyFly) X(TreasureSearchKeyShine) X(UiCoinsChange) X(UiCoinsSpendEarn) \
    X(UiCrystalsChange) X(UiPanelsAndFieldMove) X(UiRewardChestOpen) X(UiTap)

#define CORVETTA_MUSIC(X) \
    X(BgmAttackIsland) X(BgmMain) X(BgmPvpLevel) X(BgmStandardLevel) X(BgmTreasureSearch) X(IslandComplete) \
    X(LevelWin) X(LevelLose)
// clang-format on

#define CORVETTA_ENUMERATOR(name) name,
// Values follow the order of the list from 0, so `AttackIslandBurn` is 0 and
// `AttackIslandCannonLoad` is 1. The name tables are indexed by these values, so no enumerator may
// be given a value of its own. Inserting a name shifts all that follow, which matters to anything
// that keeps the number instead of the name.
enum class SoundNames { CORVETTA_SOUNDS(CORVETTA_ENUMERATOR) };
enum class MusicNames { CORVETTA_MUSIC(CORVETTA_ENUMERATOR) };
#undef CORVETTA_ENUMERATOR

/// The clip names, by value. They also let content write a value by name.
std::span<const std::string_view> EnumNames(SoundNames);
// The argument only selects the overload; its value is ignored.
std::span<const std::string_view> EnumNames(MusicNames);

} // namespace tallowby::game
