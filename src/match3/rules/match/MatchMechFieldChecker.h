#pragma once

#include <array>
#include <vector>

namespace tallowby::match3 {

struct BoardCell;
struct PossibleSwapInfo;
class Tile;

/// Answers two questions about the whole board: is there a ready match, and would any swap make one?
///
/// A shuffle or the painter may ask 100000 times, so `Prepare` walks the board once and notes which tiles would have
/// to share a colour, and `Check` only compares colours. In between, nothing but colours may change.
class MatchMechFieldChecker {
public:
    void PrepareForCheckHasAnyMatchOnField(const std::vector<BoardCell*>& fieldCells);
    bool CheckHasAnyMatchOnField() const { return AnyHasOneColor(_readyShapes); }
    void CleanupAfterCheckHasAnyMatchOnField() { _readyShapes.clear(); }

    void PrepareForCheckHasAnySwapReactionOnField(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                                                  const std::vector<BoardCell*>& targetCells);
    bool CheckHasAnyColorDependentSwapReactionOnField() const { return AnyHasOneColor(_swapShapes); }
    void CleanupAfterCheckHasAnySwapReactionOnField() { _swapShapes.clear(); }

private:
    /// A square's four tiles, or a line's three with one of them twice.
    using Shape = std::array<const Tile*, 4>;

    static void TryAddShape(std::vector<Shape>& shapes, const Shape& shape);
    static bool AnyHasOneColor(const std::vector<Shape>& shapes);

    std::vector<Shape> _readyShapes;
    std::vector<Shape> _swapShapes;
};

} // namespace tallowby::match3
