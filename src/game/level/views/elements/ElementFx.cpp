/*
 * Small helpers that start sounds, place two by two elements and run pooled effects in the
 * explosion layer.
 */
#include "game/level/views/elements/ElementFx.h"

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/gfx/M3GfxPools.h"
#include "platform/core/Random.h"

namespace tallowby::game {

void PlayElementSound(SoundNames name, int maxCopies) {
    GameAudioController::Instance().PlayM3Sfx(name, false, 1, FadingType::None, maxCopies);
}

void PlayElementSound(SoundNames first, SoundNames second, int maxCopies) {
    PlayElementSound(Random::Shared().Value() < 0.5f ? first : second, maxCopies);
}

// A square at row 2, column 3 gives the point (3, 4), one step in from its first row and column.
Vec3 GetSquareCenter(match3::GridRect rect) {
    return BoardView::GetLocalPosition(static_cast<float>(rect.row + 1), static_cast<float>(rect.col + 1));
}

M3GfxAnimation& PlayElementFx(M3GfxAnimationPool& pool, Vec3 position, float delay, float scale) {
    // The position is local to the effects layer, so world positions must be converted first.
    M3GfxAnimation& fx = pool.GetInstance(Match3ScreenCore::Layers().explosion.fx, position);
    fx.Display().SetLocalScale({scale, scale, 0});
    fx.PlayOnceAndRelease(delay);
    return fx;
}

} // namespace tallowby::game
