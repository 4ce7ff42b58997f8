#pragma once

#include <functional>
#include <utility>

namespace tallowby::match3 {

class Tile;

/// Where generators get one kind of tile from.
class TileGenerationSource {
public:
    virtual ~TileGenerationSource() = default;

    /// Whether the source can still make a tile.
    virtual bool GetNextTileAllowed() const { return true; }
    /// A new tile, not yet on the board.
    virtual Tile& GetNextTile() = 0;
    /// Whether the board can take another such tile just now.
    virtual bool SendingTileOnBoardAllowed() const { return true; }

    /// Both of the above hold for good, so a generator need not ask.
    bool IsUnlimited() const { return _isUnlimited; }

protected:
    TileGenerationSource() = default;
    explicit TileGenerationSource(bool isUnlimited) : _isUnlimited(isUnlimited) {}

private:
    bool _isUnlimited = false;
};

/// Final, so that nothing can take back the allowances that it keeps from its base.
class UnlimitedTileGenerationSource final : public TileGenerationSource {
public:
    explicit UnlimitedTileGenerationSource(std::function<Tile&()> createTile)
        : TileGenerationSource(true), _createTile(std::move(createTile)) {}

    Tile& GetNextTile() override { return _createTile(); }

private:
    std::function<Tile&()> _createTile;
};

} // namespace tallowby::match3
