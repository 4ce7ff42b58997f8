/*
 * Turns input actions into log text and replay data, and creates an empty action from its id. On
 * replay, the factory gives an object with default parameters, and ReadParamsWithReader then fills
 * it. Each reader must take the fields in the order and with the widths that its writer used,
 * because the calls here store no field names.
 */
#include "match3/rules/input/InputActions.h"

#include <fmt/format.h>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/replay/BaseReplayDataReader.h"
#include "match3/core/replay/BaseReplayDataWriter.h"

namespace tallowby::match3 {

// Serves the actions built from the two templates. The others format their own text, so their ids
// have no case here and would give the bare number: 1 gives "1".
std::string InputActionTitle(int id) {
    switch (id) {
    case InputActionId::TAP_CELL: return "tap";
    case InputActionId::QUIT: return "quit";
    case InputActionId::SKIP: return "skip";
    case InputActionId::ANY_KEY: return "any-key";
    case InputActionId::SKIP_TUTORIAL: return "skip tutorial";
    case InputActionId::DBG_HIT: return "dbg hit";
    case InputActionId::DBG_EMPTY_TURN: return "dbg empty turn";
    case InputActionId::DBG_JET: return "dbg jet start";
    case InputActionId::DBG_SHUFFLE: return "dbg shuffle";
    case InputActionId::DBG_WIN: return "debug win";
    case InputActionId::DBG_LOSE: return "debug lose";
    default: return std::to_string(id);
    }
}

std::string SwipeFromCellAction::ToString() const {
    return fmt::format("swipe from {} with dir={}", fromPos.ToString(), dir.Name());
}

void SwipeFromCellAction::WriteParamsWithWriter(BaseReplayDataWriter& writer) const {
    // The start cell comes before the direction, and the reader below relies on that.
    writer.WriteCellPos(fromPos);
    writer.WriteCellDir(dir);
}

void SwipeFromCellAction::ReadParamsWithReader(BaseReplayDataReader& reader) {
    fromPos = reader.ReadCellPos();
    dir = reader.ReadCellDir(false);
}

std::string BoostAction::ToString() const {
    return fmt::format("boost action ({}) at {}", NameOf(actionType), pos.ToString());
}

void BoostAction::WriteParamsWithWriter(BaseReplayDataWriter& writer) const {
    // Half a byte holds 0 to 15, so the numeric value of each action type has to stay within that
    // range to survive a replay. Renumbering the enum would change what existing replay texts
    // mean.
    writer.WriteHalfByte(static_cast<int>(actionType));
    writer.WriteCellPos(pos);
}

void BoostAction::ReadParamsWithReader(BaseReplayDataReader& reader) {
    actionType = BoostActionType{reader.ReadHalfByte()};
    pos = reader.ReadCellPos();
}

std::string BoostActionAtSea::ToString() const {
    return fmt::format("boost action ({}) at sea {}", NameOf(actionType), pos.ToString());
}

void BoostActionAtSea::WriteParamsWithWriter(BaseReplayDataWriter& writer) const {
    writer.WriteHalfByte(static_cast<int>(actionType));
    // A sea position goes out as two separate numbers, dblRow and then col, instead of through
    // WriteCellPos. Swapping them in just one of the two methods would mirror the position on
    // replay.
    writer.WriteSmartByte(pos.dblRow);
    writer.WriteSmartByte(pos.col);
}

void BoostActionAtSea::ReadParamsWithReader(BaseReplayDataReader& reader) {
    actionType = BoostActionType{reader.ReadHalfByte()};
    pos.dblRow = reader.ReadSmartByte();
    pos.col = reader.ReadSmartByte();
}

std::string AnswerProlongAction::ToString() const {
    // The text leaves out the extra turns and boosters, so two confirmed answers with different
    // extras look the same in it.
    return confirmed ? "prolong confirmed" : "prolong rejected";
}

void AnswerProlongAction::WriteParamsWithWriter(BaseReplayDataWriter& writer) const {
    writer.WriteBool(confirmed);
    // The turns and boosters are written for a rejected answer too. The reader can therefore read
    // all three fields without first looking at confirmed.
    writer.WriteHalfByte(extraTurnCount);
    writer.WriteSmallCollection(extraBoosts, [&](BoostTileType type) { writer.WriteHalfByte(static_cast<int>(type)); });
}

void AnswerProlongAction::ReadParamsWithReader(BaseReplayDataReader& reader) {
    confirmed = reader.ReadBool();
    extraTurnCount = reader.ReadHalfByte();
    // The lambda reads one booster and ReadSmallCollection gathers them, mirroring the lambda in
    // the writer. The result replaces whatever extraBoosts held before.
    extraBoosts = reader.ReadSmallCollection([&] { return BoostTileType{reader.ReadHalfByte()}; });
}

std::string DbgSpawnBoostTileAction::ToString() const {
    // Any orientation other than VER gives "(hor)", but the word is shown for Line boosters alone.
    const char* lineOrient = boostTileOrient == GridOrient::VER ? "(ver)" : "(hor)";
    return fmt::format("dbg spawn {} boost tile {} at {}", NameOf(boostTileType),
                       boostTileType == BoostTileType::Line ? lineOrient : "", pos.ToString());
}

void DbgSpawnBoostTileAction::WriteParamsWithWriter(BaseReplayDataWriter& writer) const {
    writer.WriteCellPos(pos);
    writer.WriteHalfByte(static_cast<int>(boostTileType));
    // The orientation is stored for every booster type, even those whose text omits it, which
    // keeps the layout the same for all of them.
    writer.WriteCellOrient(boostTileOrient);
}

void DbgSpawnBoostTileAction::ReadParamsWithReader(BaseReplayDataReader& reader) {
    pos = reader.ReadCellPos();
    boostTileType = BoostTileType{reader.ReadHalfByte()};
    boostTileOrient = reader.ReadCellOrient(true);
}

// An unknown id, such as 10, gives null, so the caller has to test the result before reading
// parameters into it. A new action needs a case here, or it cannot be created from its id.
std::unique_ptr<BaseInputAction> InputActionFactory::CreateInputAction(int id) const {
    switch (id) {
    case InputActionId::SWIPE_FROM_CELL: return std::make_unique<SwipeFromCellAction>();
    case InputActionId::TAP_CELL: return std::make_unique<TapCellAction>();
    case InputActionId::BOOST_ACTION: return std::make_unique<BoostAction>();
    case InputActionId::ANSWER_PROLONG: return std::make_unique<AnswerProlongAction>();
    case InputActionId::QUIT: return std::make_unique<QuitAction>();
    case InputActionId::SKIP: return std::make_unique<SkipAction>();
    case InputActionId::ANY_KEY: return std::make_unique<AnyKeyAction>();
    case InputActionId::SKIP_TUTORIAL: return std::make_unique<SkipTutorialAction>();
    case InputActionId::BOOST_ACTION_AT_SEA: return std::make_unique<BoostActionAtSea>();
    case InputActionId::DBG_HIT: return std::make_unique<DbgHitAction>();
    case InputActionId::DBG_EMPTY_TURN: return std::make_unique<DbgEmptyTurnAction>();
    case InputActionId::DBG_JET: return std::make_unique<DbgJetAction>();
    case InputActionId::DBG_SHUFFLE: return std::make_unique<DbgShuffleAction>();
    case InputActionId::DBG_WIN: return std::make_unique<DbgWinAction>();
    case InputActionId::DBG_LOSE: return std::make_unique<DbgLoseAction>();
    case InputActionId::DBG_SPAWN_BOOST_TILE: return std::make_unique<DbgSpawnBoostTileAction>();
    default: return nullptr;
    }
}

} // namespace tallowby::match3
