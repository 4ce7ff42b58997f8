#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match3/core/BaseMech.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/replay/BaseReplayController.h"

namespace tallowby::match3 {

class BaseLevel;
struct BaseLevelRoundState;
class BaseMechApi;
class BaseReplay;

class IBaseLevelRoundListener {
public:
    virtual ~IBaseLevelRoundListener() = default;
    virtual void OnLevelRoundReplayPlaybackStarted() {}
    /// The round goes on recording from here.
    virtual void OnLevelRoundReplayPlaybackFinished() {}
};

/// One played level: its mechs, its timeline and its replay. Nothing moves but inside `Update` and
/// `TryTriggerInputAction`, so the same level, seed and stamped actions always give the same round.
///
/// Listeners are called from inside those two and must not clear or destroy the round. An exception that leaves
/// `Update` stops the round for good; it can then only be destroyed.
class BaseLevelRound {
public:
    BaseLevelRound();
    BaseLevelRound(const BaseLevelRound&) = delete;
    BaseLevelRound& operator=(const BaseLevelRound&) = delete;
    virtual ~BaseLevelRound();

    /// Gives a loading result code; `Clear` before loading again, whatever it is. The level must outlive the play.
    int Load(BaseLevel& level);
    /// Runs everything that is due within `deltaTime` ms. At one stamp: tasks, then the key timer, then playback.
    void Update(int deltaTime);
    /// Steps to the next task or playback action, ignoring the key timer.
    void UpdateTillNextKey();
    /// The disposed mechs, with their cells and tiles, stay in memory until the next load has been cleared too, so
    /// that views may let go of them before or after this call.
    virtual void Clear();

    /// False when the round refuses the action; only executed actions enter the replay.
    bool TryTriggerInputAction(InputActionPtr action);
    template <std::derived_from<BaseInputAction> Action>
    bool TryTriggerInputAction(Action action) {
        return TryTriggerInputAction(std::make_shared<Action>(std::move(action)));
    }

    /// The first mech that is a T, which may be an interface.
    template <class T>
    T* FindMech() const {
        for (const auto& mech : _mechs)
            if (auto* typed = dynamic_cast<T*>(mech.get()))
                return typed;
        return nullptr;
    }

    template <class T = BaseMech>
    T* FindMech(int mechId) const {
        for (const auto& mech : _mechs)
            if (mech->id == mechId)
                return dynamic_cast<T*>(mech.get());
        return nullptr;
    }

    template <class T>
    bool HasMech() const {
        return FindMech<T>() != nullptr;
    }
    bool HasMech(int mechId) const { return FindMech(mechId) != nullptr; }

    template <class T>
    std::vector<T*> EnumerateMechsOfType() const {
        std::vector<T*> found;
        for (const auto& mech : _mechs)
            if (auto* typed = dynamic_cast<T*>(mech.get()))
                found.push_back(typed);
        return found;
    }

    int PassedTime() const { return _timeLine.passedTime; }
    int RandomSeed() const { return _randomSeed; }

    bool IsReplayPlaybackMode() const { return _replayController.IsPlaybackMode(); }
    /// The round so far; an empty record while no level is loaded.
    std::unique_ptr<BaseReplay> GetReplay() const;
    void GetReplay(BaseReplay& outputReplay) const { _replayController.GetReplay(outputReplay); }
    std::string GetEncodedReplay() const;
    std::string GetReplayDebugInfo() const;

    /// An empty snapshot that fits this load. Throws unless the engine supports snapshots.
    std::unique_ptr<BaseLevelRoundState> CreateState() const;
    /// Both need a loaded round with nothing on its timeline.
    void SaveState(BaseLevelRoundState& state);
    void LoadState(BaseLevelRoundState& state);

    IBaseLevelRoundListener* baseListener = nullptr;

protected:
    BaseMechApi& BaseApi() const { return *_mechApi; }

private:
    int LoadLevel(const BaseLevel& level);
    int PostLoadMechs(const BaseLevel& level);
    void BeginUpdate();
    void RequireIdle() const;

    LevelRoundTimeLine _timeLine;
    std::unique_ptr<BaseMechApi> _mechApi;
    BaseReplayController _replayController;
    std::vector<std::unique_ptr<BaseMech>> _mechs;
    std::vector<std::unique_ptr<BaseMech>> _disposedMechs;
    /// Set only while the round is loaded.
    IBaseInputMech* _inputMech = nullptr;
    int _randomSeed = 0;
    bool _updateInProgress = false;
};

} // namespace tallowby::match3
