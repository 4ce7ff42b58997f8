#pragma once

#include <vector>

namespace tallowby::match3 {

struct PossibleSwapInfo;
struct TurnHint;
struct TurnHintDetails;

/// Works out what a swap would match, without making it.
namespace MatchHints {

/// Appends the swaps that match. Small matches are left out, or taken back, as soon as the list holds anything better.
void GetTurnHints(const std::vector<PossibleSwapInfo>& possibleSwapInfos, std::vector<TurnHint>& outputList);
/// Fills `formCells`, starting with the cell that the tile is swiped into.
void GetTurnHintDetails(TurnHintDetails& details);

} // namespace MatchHints

} // namespace tallowby::match3
