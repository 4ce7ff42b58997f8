/*
 * Builds the game's rules out of mechs, each listed as a descriptor made from its id, name and
 * traits. ListMechs fills a MechList, whose helpers settle whether a mech comes with level data
 * and when it joins a round. The constructor hands the finished list and the tile colours to
 * BaseM3, and the overrides then supply the game's own mech api and replay objects. Loading
 * results get their text here too, with a fallback for codes outside the known range.
 */
#include "match3/M3.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "match3/boosters/BoostTileLevelMech.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/boosters/actions/BoostActionMech.h"
#include "match3/boosters/combos/ComboMech.h"
#include "match3/core/BaseM3.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/utils/M3Math.h"
#include "match3/elements/box/BoxMech.h"
#include "match3/elements/cauldron/CauldronMech.h"
#include "match3/elements/cloud/CloudMech.h"
#include "match3/elements/cocktail/CocktailMech.h"
#include "match3/elements/coconut/CoconutMech.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/faller/FallerMech.h"
#include "match3/elements/helm/HelmMech.h"
#include "match3/elements/lifebuoy/LifebuoyMech.h"
#include "match3/elements/maskbox/MaskBoxMech.h"
#include "match3/elements/metalbox/MetalBoxMech.h"
#include "match3/elements/orangebox/OrangeBoxMech.h"
#include "match3/elements/painter/PainterLevelMech.h"
#include "match3/elements/painter/PainterMech.h"
#include "match3/elements/piratebox/PirateBoxMech.h"
#include "match3/elements/rope/RopeMech.h"
#include "match3/elements/rune/RuneMech.h"
#include "match3/elements/sand/SandMech.h"
#include "match3/elements/sandcastle/SandCastleMech.h"
#include "match3/elements/seabattle/SeaBattleMech.h"
#include "match3/elements/suitcase/SuitcaseMech.h"
#include "match3/elements/totem/TotemMech.h"
#include "match3/elements/wall/WallMech.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/Replay.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/generator/GeneratorLevelMech.h"
#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/goal/GoalLevelMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/match/MatchMech.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/tiles/SimpleTileLevelMech.h"
#include "match3/rules/tiles/SimpleTileMech.h"
#include "match3/rules/turn/TimeMech.h"
#include "match3/rules/turn/TurnLevelMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialLevelMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

namespace {

using Descriptors = std::vector<std::unique_ptr<MechDescriptor>>;
using Traits = MechDescriptor::Traits;

/// In every round, and every level file must have its block.
constexpr Traits REQUIRED_BLOCK{.importing = LevelDataImportingPolicy::Always};
/// In every round, with or without a block.
constexpr Traits OPTIONAL_BLOCK{.importing = LevelDataImportingPolicy::Optional};
/// Only in the rounds of levels that have its block.
constexpr Traits IF_BLOCK{InLevelIncludingPolicy::Optional, LevelDataImportingPolicy::Always};

// Works on a copy, so the shared constants stay as they are: boost-tile gets OPTIONAL_BLOCK with
// Multiple, while painter, which uses OPTIONAL_BLOCK itself, keeps the default goals.
constexpr Traits WithGoals(Traits traits, RoundGoalSupport goals) {
    traits.goals = goals;
    return traits;
}

// Collects descriptors in the order of the calls. The number of template arguments picks the
// overload: Add<HitMech> takes a mech without level data, Add<TurnMech, TurnLevelMech> one with a
// class for its level data.
struct MechList {
    template <class TMech>
    void Add(int id, const char* name) {
        descriptors.push_back(std::make_unique<PlainMechDescriptor<TMech>>(id, name, Traits{}));
    }

    template <class TMech, class TLevelMech>
    void Add(int id, const char* name, Traits traits) {
        descriptors.push_back(std::make_unique<DataMechDescriptor<TMech, TLevelMech>>(id, name, traits));
    }

    // For an element that needs no level class of its own: BlockLevelMech is built around the
    // mech's BlockData, so a TMech without that type does not compile. The element joins only the
    // rounds whose level has its block, and supports a single goal unless told otherwise.
    template <class TMech>
    void AddElement(int id, const char* name, RoundGoalSupport goals = RoundGoalSupport::Single) {
        Add<TMech, BlockLevelMech<typename TMech::BlockData>>(id, name, WithGoals(IF_BLOCK, goals));
    }

    Descriptors descriptors;
};

// Alphabetical by name. Mechs load and react in this order, so replays depend on it.
Descriptors ListMechs(Descriptors extraMechs) {
    using enum RoundGoalSupport;
    MechList list;
    list.Add<BoostActionMech>(MechId::BOOST_ACTION, "boost-action");
    // Not tied to the block, since a match can make a booster in a level whose file places none.
    list.Add<BoostTileMech, BoostTileLevelMech>(MechId::BOOST_TILE, "boost-tile", WithGoals(OPTIONAL_BLOCK, Multiple));
    list.AddElement<BoxMech>(MechId::BOX, "box");
    list.AddElement<CauldronMech>(MechId::CAULDRON, "cauldron");
    list.AddElement<CloudMech>(MechId::CLOUD, "cloud");
    list.AddElement<CocktailMech>(MechId::COCKTAIL, "cocktail");
    list.AddElement<CoconutMech>(MechId::COCONUT, "coconut", Multiple);
    list.Add<ComboMech>(MechId::COMBO, "combo");
    list.Add<FailProlongMech>(MechId::FAIL_PROLONG, "fail-prolong");
    // None replaces the helper's default of Single: fallers support no round goal.
    list.AddElement<FallerMech>(MechId::FALLER, "faller", None);
    list.Add<FinishMech>(MechId::FINISH, "finish");
    list.Add<GeneratorMech, GeneratorLevelMech>(MechId::GENERATOR, "generator", REQUIRED_BLOCK);
    list.Add<GoalMech, GoalLevelMech>(MechId::GOAL, "goal", REQUIRED_BLOCK);
    list.Add<GravityMech>(MechId::GRAVITY, "gravity");
    list.AddElement<HelmMech>(MechId::HELM, "helm", Multiple);
    list.Add<HitMech>(MechId::HIT, "hit");
    list.Add<InputMech>(MechId::INPUT, "input");
    list.AddElement<LifebuoyMech>(MechId::LIFEBUOY, "lifebuoy");
    list.Add<MagicTimeMech>(MechId::MAGIC_TIME, "magic-time");
    list.AddElement<MaskBoxMech>(MechId::MASK_BOX, "mask-box");
    list.Add<MatchMech>(MechId::MATCH, "match");
    list.AddElement<MetalBoxMech>(MechId::METAL_BOX, "metal-box");
    list.AddElement<OrangeBoxMech>(MechId::ORANGE_BOX, "orange-box");
    list.Add<PainterMech, PainterLevelMech>(MechId::PAINTER, "painter", OPTIONAL_BLOCK);
    list.AddElement<PirateBoxMech>(MechId::PIRATE_BOX, "pirate-box");
    list.AddElement<RopeMech>(MechId::ROPE, "rope");
    list.AddElement<RuneMech>(MechId::RUNE, "rune", Multiple);
    list.AddElement<SandMech>(MechId::SAND, "sand");
    list.AddElement<SandCastleMech>(MechId::SAND_CASTLE, "sand-castle");
    list.AddElement<SeaBattleMech>(MechId::SEA_BATTLE, "sea-battle");
    list.Add<ShuffleMech>(MechId::SHUFFLE, "shuffle");
    list.Add<SimpleTileMech, SimpleTileLevelMech>(MechId::SIMPLE_TILE, "simple-tile",
                                                  WithGoals(OPTIONAL_BLOCK, Multiple));
    list.Add<StartBoostMech, StartBoostLevelMech>(MechId::START_BOOST, "start-boost", OPTIONAL_BLOCK);
    list.AddElement<SuitcaseMech>(MechId::SUITCASE, "suitcase");
    list.Add<SwapMech>(MechId::SWAP, "swap");
    // Only a level with a time block gets this mech, while turn, below, is in every round.
    list.Add<TimeMech, TimeLevelMech>(MechId::TIME, "time", IF_BLOCK);
    list.AddElement<TotemMech>(MechId::TOTEM, "totem", Multiple);
    list.Add<TurnMech, TurnLevelMech>(MechId::TURN, "turn", REQUIRED_BLOCK);
    // Absent from rounds without a tutorial block, so users of api->tutorialMech have to test it
    // for null, as BoostTileMech does before a tap.
    list.Add<TutorialMech, TutorialLevelMech>(MechId::TUTORIAL, "tutorial", IF_BLOCK);
    list.AddElement<WallMech>(MechId::WALL, "wall");
    // Added last, so that extra mechs leave the places of the game's own unchanged. The pointers
    // are moved, which leaves nulls behind in extraMechs.
    std::ranges::move(extraMechs, std::back_inserter(list.descriptors));
    // The move has to be spelled out: a member of a local is not moved on return by itself, and a
    // vector of unique_ptr cannot be copied.
    return std::move(list.descriptors);
}

} // namespace

// Colour ids start at 1, which leaves 0 free to mean no colour, as
// BoostTileMech::ReactOnSwappedTile uses it. The extra descriptors change owner here, so the
// caller's vector gives them up.
M3::M3(Descriptors extraMechs)
    : BaseM3({{1, "red"}, {2, "yellow"}, {3, "green"}, {4, "blue"}, {5, "purple"}}, ListMechs(std::move(extraMechs))) {}

std::unique_ptr<BaseMechApi> M3::CreateMechApi() const {
    return std::make_unique<MechApi>();
}

std::unique_ptr<BaseReplay> M3::CreateReplay() const {
    return std::make_unique<Replay>();
}

// Codes in the range that LevelLoadingResultCode names are left to the base class. One outside it
// still gives a message made from its number, so 1234 would become error1234.
std::string M3::GetLoadingResultMessageByCode(int code) const {
    if (M3Math::IsInRange(code, LevelLoadingResultCode::OK, LevelLoadingResultCode::INFINITE_POST_LOAD_LOOP_DETECTED))
        return BaseM3::GetLoadingResultMessageByCode(code);
    return fmt::format("error{}", code);
}

} // namespace tallowby::match3
