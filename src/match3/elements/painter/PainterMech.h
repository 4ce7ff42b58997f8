#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/Mech.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class Tile;

/// Something other than a tile that takes a colour group's colour.
class IColorGroupObject {
public:
    virtual ~IColorGroupObject() = default;
    virtual int GetColorIdForColorGroup() const = 0;
    virtual void SetColorIdForColorGroup(int colorId) = 0;
};

class IColorGroupObjectOwnMech {
public:
    virtual ~IColorGroupObjectOwnMech() = default;
    virtual IColorGroupObject* FindColorGroupObjectAtCell(const BoardCell& cell) = 0;
};

/// Colours the starting tiles that the level leaves open, again and again until the board has a move and no match.
class PainterMech : public Mech {
public:
    static constexpr int MAX_ATTEMPTS = 100000;

    int TryPostLoad(const BaseLevel& level) override;

private:
    struct ColorGroupInfo {
        /// First the level's colour, then the one drawn.
        int colorId;
        std::vector<Tile*> tilesToPaint;
        std::vector<IColorGroupObject*> objectsToPaint;
    };

    std::vector<ColorGroupInfo> CollectColorGroups(const std::vector<GridCell>& markedCells) const;
    bool TryPaint(const std::vector<Tile*>& tilesToPaint, std::vector<ColorGroupInfo>& groups);
};

} // namespace tallowby::match3
