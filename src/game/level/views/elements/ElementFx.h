#pragma once

#include "game/app/audio/SoundNames.h"
#include "match3/core/grid/GridRect.h"
#include "platform/core/Math.h"

// What the views of the board elements do in the same way.
namespace tallowby::game {

class M3GfxAnimationPool;
class M3GfxAnimation;

/// Plays the sound unless that many copies of it are playing already.
void PlayElementSound(SoundNames name, int maxCopies);
/// One of the two, chosen by the looks' own random source.
void PlayElementSound(SoundNames first, SoundNames second, int maxCopies);

/// The corner that the four cells of a two by two element share.
Vec3 GetSquareCenter(match3::GridRect rect);

/// Takes an effect from the pool, over the tiles, and plays it once after the delay; it returns by itself.
M3GfxAnimation& PlayElementFx(M3GfxAnimationPool& pool, Vec3 position, float delay = 0, float scale = 1);

} // namespace tallowby::game
