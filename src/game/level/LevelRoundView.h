#pragma once

#include <optional>

#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/hints/HintView.h"
#include "game/level/views/MechView.h"
#include "match3/rules/LevelRound.h"

namespace tallowby::game {

/// The presentation of the round: the board view, a view for each mech, and the clocks that they run on. One object
/// serves every round; the mech views are made anew for each.
class LevelRoundView final : public Singleton<LevelRoundView>, private match3::ILevelRoundListener {
public:
    explicit LevelRoundView(match3::LevelRound& levelRound) : _levelRound(levelRound) {}

    /// The round must be loaded and not yet updated.
    void Load();
    /// Takes back every pooled object, and destroys them too with `clearAllPools`. Copes with a load that failed or
    /// never began.
    void Clear(bool clearAllPools);

    // The player's input on the board, and the hints.
    void ActivateInteractions();
    void DeactivateInteractions();

    /// In the round's order of mechs. `T` may be an interface.
    template <class T>
    std::vector<T*> GetMechViewsOfType() const {
        std::vector<T*> found;
        for (const auto& view : _mechViews)
            if (T* typed = dynamic_cast<T*>(view.get()))
                found.push_back(typed);
        return found;
    }

    /// Null if there is none.
    template <class T>
    T* GetMechView() const {
        const std::vector<T*> found = GetMechViewsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }

    Event<> systemStabilizedEvent;

private:
    void OnSystemStabilized() override;
    void OnSystemDestabilized() override { _hintView->Deactivate(); }
    void CreateMechViews();

    match3::LevelRound& _levelRound;
    M3TimeLineScheduler _scheduler;
    M3Juggler _juggler;
    M3TweenManager _tweenManager;
    BoardView _boardView;
    std::vector<std::shared_ptr<BaseMechView>> _mechViews;
    std::optional<HintView> _hintView;
    bool _isLoaded = false;
    bool _interactionsActive = false;
};

} // namespace tallowby::game
