#pragma once

namespace tallowby::match3 {

struct BoardCell;
class MechApi;
class SimpleTile;

/// How a colour bomb, alone or in a combo, picks its colour and its tiles.
namespace ColorAim {

// All times are in ms.
/// Between two tiles.
inline constexpr int AIMING_PERIOD = 60;
/// Between two looks at a board that has nothing to offer just now.
inline constexpr int RETRY_PERIOD = 100;
/// How long a colour bomb looks for a colour, and for a first tile.
inline constexpr int TIMEOUT = 1000;
/// A trail's flight time for each cell of distance.
inline constexpr int TRAIL_SPEED = 50;

/// The unlocked colour with the most tiles to aim at (the earlier one on a tie), or 0.
int DetectColor(const MechApi& api);
/// Null when there is none; draws once unless the colour is 0 or the board is bare.
SimpleTile* FindRandomAimTileOnBoard(MechApi& api, int targetColorId);
/// Keeps the tile from being matched, hit, moved on or aimed at again.
void Hold(MechApi& api, SimpleTile& tile);
void LetGo(MechApi& api, SimpleTile& tile);
int TrailTime(const BoardCell& from, const BoardCell& to);

} // namespace ColorAim

class IAimColorDetectionSubEffectOwner {
public:
    virtual ~IAimColorDetectionSubEffectOwner() = default;
    /// With 0 when no colour has turned up in time.
    virtual void OnAimColorDetectionSubEffectDone(int colorId) = 0;
};

/// Looks for a colour until one turns up or the time is out. The owner may be called before this returns.
void StartAimColorDetection(IAimColorDetectionSubEffectOwner& owner, MechApi& api);

} // namespace tallowby::match3
