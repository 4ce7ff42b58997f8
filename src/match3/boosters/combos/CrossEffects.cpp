/*
 * Runs combos that consist of straight waves, each kind described by a fixed table of start
 * offset, direction and skipped cells. When the merge is over, `PrepareWaves` locks the merge
 * cells, kills the boosters and loads one wave per table row, and `StartWaves` sets them off. The
 * waves report back to the effect, which passes the news to the listener and finishes after the
 * last one.
 */
#include "match3/boosters/combos/CrossEffects.h"

#include <algorithm>
#include <cstddef>

#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/effects/LineSubEffect.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

namespace {

constexpr GridDir CENTER = GridDir::ZERO;
constexpr GridDir LEFT = GridDir::LEFT;
constexpr GridDir RIGHT = GridDir::RIGHT;
constexpr GridDir UP = GridDir::UP;
constexpr GridDir DOWN = GridDir::DOWN;

} // namespace

std::vector<const LineSubEffect*> CrossEffect::EnumerateActiveSubEffects() const {
    std::vector<const LineSubEffect*> active;
    for (const LineSubEffect& wave : _waves)
        if (wave.IsActive())
            active.push_back(&wave);
    return active;
}

void CrossEffect::Reserve(const MechApi& api) {
    _blast.Reserve(api);
    _waves.resize(Plans().size());
    for (LineSubEffect& wave : _waves)
        wave.Reserve(api);
}

// Loads the whole list before any wave starts, because `OnLineSubEffectDone` judges the combo by
// all of `_waves`. The waves share one `_blast`, so it is loaded before them. Beside the board's
// edge a start cell may be null; that wave is loaded all the same and keeps its place in the list.
void CrossEffect::PrepareWaves() {
    const std::span<const WavePlan> plans = Plans();
    LockMergeCells();
    KillMergeTiles();
    _blast.Load(*_api);
    _waves.resize(plans.size());
    for (std::size_t i = 0; i < plans.size(); ++i)
        _waves[i].Load(*this, *_api, _blast, mergeToCell->GetAdjCell(plans[i].startOffset), plans[i].dir,
                       plans[i].skipCellCount);
}

void CrossEffect::StartWaves() {
    for (LineSubEffect& wave : _waves)
        wave.Start();
}

void CrossEffect::OnLineSubEffectDone(const LineSubEffect& wave) {
    // A wave that never started gets no finish report, yet it still counts in the check below.
    if (auto* listener = Listener(); listener && wave.waveIsStarted)
        ReportWaveFinish(*listener, wave);
    if (!std::ranges::all_of(_waves, &LineSubEffect::isDone))
        return;
    // Cells stay locked for `FINISH_DELAY` after the last wave. The unlocking must come before
    // `Finish`, since it reads the merge cells and waves of this combo.
    _api->ScheduleAction(FINISH_DELAY, [this] {
        UnlockMergeCells();
        for (LineSubEffect& doneWave : _waves)
            doneWave.UnlockCells();
        Finish();
    });
}

std::span<const CrossEffect::WavePlan> DoubleLineEffect::Plans() const {
    // Only the left wave skips nothing, so the target cell belongs to it alone and the other three
    // begin one cell further out.
    static constexpr WavePlan PLANS[] = {{CENTER, LEFT, 0}, {CENTER, RIGHT, 1}, {CENTER, UP, 1}, {CENTER, DOWN, 1}};
    return PLANS;
}

void DoubleLineEffect::PerformOnMergeDone() {
    PrepareWaves();
    StartWaves();
}

void DoubleLineEffect::OnLineSubEffectStartWave(const LineSubEffect& wave) {
    if (auto* listener = Listener())
        listener->OnDoubleLineEffectSubWaveStart(*this, wave);
}

void DoubleLineEffect::OnLineSubEffectStopByShip(const LineSubEffect& wave) {
    if (auto* listener = Listener())
        listener->OnDoubleLineEffectSubWaveStopByShip(*this, wave);
}

void DoubleLineEffect::ReportWaveFinish(IComboMechListener& listener, const LineSubEffect& wave) {
    listener.OnDoubleLineEffectSubWaveFinish(*this, wave);
}

std::span<const CrossEffect::WavePlan> LineAndBombEffect::Plans() const {
    // The skips leave each cell of the middle square to one wave.
    static constexpr WavePlan PLANS[] = {
        {CENTER, LEFT, 0}, {CENTER, RIGHT, 1}, {CENTER, UP, 1}, {CENTER, DOWN, 1}, {LEFT, UP, 1},   {LEFT, DOWN, 1},
        {RIGHT, UP, 1},    {RIGHT, DOWN, 1},   {UP, LEFT, 2},   {UP, RIGHT, 2},    {DOWN, LEFT, 2}, {DOWN, RIGHT, 2},
    };
    return PLANS;
}

void LineAndBombEffect::PerformOnMergeDone() {
    PrepareWaves();
    // Announces the cells from which the waves start, before any of them moves. Neighbours that do
    // not exist are left out: with the target in a corner, three of the five are reported.
    for (GridDir offset : {CENTER, UP, DOWN, LEFT, RIGHT})
        if (const BoardCell* cell = mergeToCell->GetAdjCell(offset); cell && Listener())
            Listener()->OnLineAndBombEffectPrepareStart(*this, *cell);
    StartWaves();
}

void LineAndBombEffect::OnLineSubEffectStartWave(const LineSubEffect& wave) {
    if (auto* listener = Listener())
        listener->OnLineAndBombEffectSubWaveStart(*this, wave);
}

void LineAndBombEffect::OnLineSubEffectStopByShip(const LineSubEffect& wave) {
    if (auto* listener = Listener())
        listener->OnLineAndBombEffectSubWaveStopByShip(*this, wave);
}

// Called by `OnLineSubEffectDone`, which has already checked that there is a listener and that the
// wave had started.
void LineAndBombEffect::ReportWaveFinish(IComboMechListener& listener, const LineSubEffect& wave) {
    listener.OnLineAndBombEffectSubWaveFinish(*this, wave);
}

} // namespace tallowby::match3
