/*
 * Defines the input actions that a round can receive, each tied to one id that its constructor
 * hands to BaseInputAction. Actions with no parameters or just a cell come from two templates, and
 * the rest are structs with their own text and replay methods. The id picks the concrete type in
 * InputActionFactory, and InputMech uses it again to choose the cast, so id and type must stay
 * paired.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/replay/BaseReplayDataReader.h"
#include "match3/core/replay/BaseReplayDataWriter.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

/// Replay texts hold these numbers.
struct InputActionId {
    // Ordinary actions count up from 1 and debug actions from 64, which leaves 10 to 63 free for
    // new ordinary ones. A number that has been used must keep its meaning, or older replays would
    // run a different action.
    static constexpr int SWIPE_FROM_CELL = 1;
    static constexpr int TAP_CELL = 2;
    static constexpr int BOOST_ACTION = 3;
    static constexpr int ANSWER_PROLONG = 4;
    static constexpr int QUIT = 5;
    static constexpr int SKIP = 6;
    static constexpr int ANY_KEY = 7;
    static constexpr int SKIP_TUTORIAL = 8;
    static constexpr int BOOST_ACTION_AT_SEA = 9;
    static constexpr int DBG_HIT = 64;
    static constexpr int DBG_EMPTY_TURN = 65;
    static constexpr int DBG_JET = 66;
    static constexpr int DBG_SHUFFLE = 67;
    static constexpr int DBG_WIN = 68;
    static constexpr int DBG_LOSE = 69;
    static constexpr int DBG_SPAWN_BOOST_TILE = 70;
};

/// The words that begin the text of an action.
std::string InputActionTitle(int id);

/// An action without parameters.
template <int ID>
struct PlainInputAction : BaseInputAction {
    // The id is a template argument, so each alias below is a distinct type and cannot be built
    // with another action's id.
    PlainInputAction() : BaseInputAction(ID) {}

    std::string ToString() const override { return InputActionTitle(ID); }
};

/// An action whose only parameter is a cell.
template <int ID>
struct CellInputAction : BaseInputAction {
    // The default cell lets the factory build the action with no arguments before its position is
    // read.
    explicit CellInputAction(GridCell cell = {}) : BaseInputAction(ID), pos(cell) {}

    // For a tap this gives "tap at " followed by the cell. An id that InputActionTitle does not
    // know would show as its number.
    std::string ToString() const override { return InputActionTitle(ID) + " at " + pos.ToString(); }
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override { writer.WriteCellPos(pos); }
    void ReadParamsWithReader(BaseReplayDataReader& reader) override { pos = reader.ReadCellPos(); }

    GridCell pos;
};

using QuitAction = PlainInputAction<InputActionId::QUIT>;
/// Skips the rest of magic time.
using SkipAction = PlainInputAction<InputActionId::SKIP>;
using AnyKeyAction = PlainInputAction<InputActionId::ANY_KEY>;
using SkipTutorialAction = PlainInputAction<InputActionId::SKIP_TUTORIAL>;
using DbgEmptyTurnAction = PlainInputAction<InputActionId::DBG_EMPTY_TURN>;
using DbgShuffleAction = PlainInputAction<InputActionId::DBG_SHUFFLE>;
using DbgWinAction = PlainInputAction<InputActionId::DBG_WIN>;
using DbgLoseAction = PlainInputAction<InputActionId::DBG_LOSE>;
using TapCellAction = CellInputAction<InputActionId::TAP_CELL>;
using DbgHitAction = CellInputAction<InputActionId::DBG_HIT>;
using DbgJetAction = CellInputAction<InputActionId::DBG_JET>;

// A swipe is kept as its start cell and a direction, not as two cells, so the target cell has to
// be worked out by whoever performs it.
struct SwipeFromCellAction : BaseInputAction {
    explicit SwipeFromCellAction(GridCell from = {}, GridDir swipeDir = {})
        : BaseInputAction(InputActionId::SWIPE_FROM_CELL), fromPos(from), dir(swipeDir) {}

    std::string ToString() const override;
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override;
    void ReadParamsWithReader(BaseReplayDataReader& reader) override;

    GridCell fromPos;
    GridDir dir;
};

// Uses a booster on a board cell. The type is a BoostActionType, which is a different enum from
// the BoostTileType of the boosters that lie on the board as tiles.
struct BoostAction : BaseInputAction {
    explicit BoostAction(BoostActionType type = {}, GridCell cell = {})
        : BaseInputAction(InputActionId::BOOST_ACTION), actionType(type), pos(cell) {}

    std::string ToString() const override;
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override;
    void ReadParamsWithReader(BaseReplayDataReader& reader) override;

    BoostActionType actionType;
    GridCell pos;
};

// The counterpart of BoostAction for the sea, with an id of its own because its position is a
// SemiCell and is stored differently in a replay.
struct BoostActionAtSea : BaseInputAction {
    explicit BoostActionAtSea(BoostActionType type = {}, SemiCell cell = {})
        : BaseInputAction(InputActionId::BOOST_ACTION_AT_SEA), actionType(type), pos(cell) {}

    std::string ToString() const override;
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override;
    void ReadParamsWithReader(BaseReplayDataReader& reader) override;

    BoostActionType actionType;
    SemiCell pos;
};

/// The answer to the out-of-turns offer. A replay text can hold at most 15 turns and 15 boosters.
struct AnswerProlongAction : BaseInputAction {
    // The defaults describe a rejected answer without extras. The booster list is taken by value
    // and moved in, so a caller that passes a temporary pays for no copy.
    explicit AnswerProlongAction(bool isConfirmed = false, int turns = 0, std::vector<BoostTileType> boosts = {})
        : BaseInputAction(InputActionId::ANSWER_PROLONG), confirmed(isConfirmed), extraTurnCount(turns),
          extraBoosts(std::move(boosts)) {}

    std::string ToString() const override;
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override;
    void ReadParamsWithReader(BaseReplayDataReader& reader) override;

    bool confirmed;
    // Written as half a byte: 15 still fits, while 16 would need a fifth bit.
    int extraTurnCount;
    std::vector<BoostTileType> extraBoosts;
};

// Carries all that is needed to place a booster tile for debugging: the cell, the type and the
// orientation. The constructor takes them in the same order as the replay stores them.
struct DbgSpawnBoostTileAction : BaseInputAction {
    explicit DbgSpawnBoostTileAction(GridCell cell = {}, BoostTileType type = {}, GridOrient orient = {})
        : BaseInputAction(InputActionId::DBG_SPAWN_BOOST_TILE), pos(cell), boostTileType(type),
          boostTileOrient(orient) {}

    std::string ToString() const override;
    void WriteParamsWithWriter(BaseReplayDataWriter& writer) const override;
    void ReadParamsWithReader(BaseReplayDataReader& reader) override;

    GridCell pos;
    BoostTileType boostTileType;
    // The text shows this for Line boosters only, yet the replay and InputMech pass it on for
    // every type.
    GridOrient boostTileOrient;
};

// Maps an id from a replay to a new action of the matching type, owned by the caller. It keeps no
// state, so one instance can serve any number of calls.
class InputActionFactory : public IInputActionFactory {
public:
    // Gives null for an id without a type; the parameters of a new action hold their defaults
    // until they are read.
    std::unique_ptr<BaseInputAction> CreateInputAction(int id) const override;
};

} // namespace tallowby::match3
