/*
 * Plays one-shot effects on the explosion layer at once, and puts sounds and shakes on the level's
 * scheduler with a delay in seconds. The cell overload only finds the cell's centre and hands over
 * to the position one. HeldSound ties a sound to its own lifetime through the id that PlayM3Sfx
 * returns.
 */
#include "game/level/views/boosters/BoosterFx.h"

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/gfx/M3GfxPools.h"
#include "game/level/views/board/BoardMechView.h"

namespace tallowby::game {

void PlayBoardFx(M3GfxAnimationPool& pool, Vec3 position) {
    pool.PlayAt(Match3ScreenCore::Layers().explosion.fx, position);
}

void PlayBoardFx(M3GfxAnimationPool& pool, match3::GridCell cell) {
    PlayBoardFx(pool, BoardView::GetCellCenter(cell));
}

void PlayBoardSound(SoundNames name, float delay) {
    M3TimeLineScheduler::AddAction(delay, [name] { GameAudioController::Instance().PlayM3Sfx(name); });
}

void ShakeBoard(BlowShake shake, float delay) {
    M3TimeLineScheduler::AddAction(delay,
                                   [shake] { BoardMechView::Instance().TriggerShake(shake.strength, shake.duration); });
}

HeldSound::HeldSound(SoundNames name, bool loop, FadingType fading)
    : _id(GameAudioController::Instance().PlayM3Sfx(name, loop, 1, fading)) {}

// The audio controller may already be gone when the holder is destroyed; the null check then skips
// the stop.
HeldSound::~HeldSound() {
    if (GameAudioController* audio = GameAudioController::TryInstance())
        audio->StopSound(_id);
}

} // namespace tallowby::game
