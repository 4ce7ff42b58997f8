#include "match3/core/BaseLevelRound.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "match3/core/BaseLevelRoundState.h"
#include "match3/core/BaseM3.h"
#include "match3/core/BaseMech.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/replay/BaseReplayCodec.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Log.h"

namespace tallowby::match3 {

namespace {

constexpr int MAX_POST_LOAD_PASSES = 100;

[[noreturn]] void Raise(std::string_view message) {
    throw M3Exception("LevelRound", message);
}

} // namespace

BaseLevelRound::BaseLevelRound() : _replayController(*this) {
    if (!BaseM3::Instance())
        throw std::logic_error("a round needs the engine object");
    _mechApi = BaseM3::Instance()->CreateMechApi();
    _mechApi->Init(*this, _timeLine);
}

BaseLevelRound::~BaseLevelRound() {
    if (M3Exception::currentLevelRound == this)
        M3Exception::currentLevelRound = nullptr;
}

int BaseLevelRound::Load(BaseLevel& level) {
    if (_updateInProgress)
        Raise("can't load while update in progress!");
    if (!_mechs.empty())
        Raise("loading failed because round is not clear!");

    _replayController.Load(level);
    _randomSeed = level.randomSeed;
    _mechApi->random.SetSeed(_randomSeed);
    if (const int code = LoadLevel(level); code != BaseLevelLoadingResultCode::OK)
        return code;

    _inputMech = FindMech<IBaseInputMech>();
    if (!_inputMech)
        Raise("mech of IBaseInputMech type required!");
    _replayController.Start(*_inputMech);
    _mechApi->Start();
    std::vector<BaseMech*> mechs = EnumerateMechsOfType<BaseMech>();
    Lists::SortBy(mechs, &BaseMech::StartOrder);
    for (BaseMech* mech : mechs)
        mech->Start();
    return BaseLevelLoadingResultCode::OK;
}

int BaseLevelRound::LoadLevel(const BaseLevel& level) {
    for (const auto& descriptor : BaseM3::Instance()->Mechs())
        if (level.IncludesMech(*descriptor))
            _mechs.emplace_back(descriptor->CreateMech())->Init(*descriptor, *_mechApi);
    _mechApi->Load();
    for (const auto& mech : _mechs)
        mech->Load(level);
    _mechApi->PostLoad();
    return PostLoadMechs(level);
}

int BaseLevelRound::PostLoadMechs(const BaseLevel& level) {
    using Code = BaseLevelLoadingResultCode;
    for (int pass = 1; !std::ranges::all_of(_mechs, &BaseMech::isPostLoaded); ++pass) {
        M3Log::Info("Post Load Loop start...");
        for (const auto& mech : _mechs) {
            if (mech->isPostLoaded)
                continue;
            const int code = mech->TryPostLoad(level);
            if (code == Code::OK)
                mech->isPostLoaded = true;
            else if (code == Code::NOT_READY)
                M3Log::Info("Post Load skipped for mech: " + mech->Name());
            else
                return code;
        }
        if (pass == MAX_POST_LOAD_PASSES)
            return Code::INFINITE_POST_LOAD_LOOP_DETECTED;
    }
    return Code::OK;
}

void BaseLevelRound::BeginUpdate() {
    if (_updateInProgress)
        Raise("can't update while update in progress!");
    _updateInProgress = true;
}

void BaseLevelRound::Update(int deltaTime) {
    if (deltaTime <= 0)
        return;
    BeginUpdate();
    const int endTime = PassedTime() + std::min(deltaTime, NO_TIME_STAMP - 1 - PassedTime());
    std::optional<int> lastStamp;
    while (true) {
        const int taskStamp = _timeLine.GetNearestTaskTimeStamp();
        const int keyStamp = _mechApi->GetNearestKeyTimeStamp();
        const int playbackStamp = _replayController.GetNearestPlaybackActionTimeStamp();
        const int stamp = std::min({taskStamp, keyStamp, playbackStamp});
        if (stamp > endTime)
            break;
        if (stamp == lastStamp)
            Raise("wrong key time!");
        lastStamp = stamp;
        // A pasted replay may be out of order; the clock still never runs back.
        _timeLine.passedTime = std::max(PassedTime(), stamp);
        if (stamp == taskStamp)
            _timeLine.ExecuteNearestTasks();
        if (stamp == keyStamp)
            _mechApi->ExecuteKeyAction();
        if (stamp == playbackStamp)
            _replayController.TriggerNearestPlaybackActions();
    }
    _timeLine.passedTime = endTime;
    _updateInProgress = false;
}

void BaseLevelRound::UpdateTillNextKey() {
    BeginUpdate();
    const int taskStamp = _timeLine.GetNearestTaskTimeStamp();
    const int playbackStamp = _replayController.GetNearestPlaybackActionTimeStamp();
    if (const int stamp = std::min(taskStamp, playbackStamp); stamp != NO_TIME_STAMP) {
        _timeLine.passedTime = std::max(PassedTime(), stamp);
        if (stamp == taskStamp)
            _timeLine.ExecuteNearestTasks();
        if (stamp == playbackStamp)
            _replayController.TriggerNearestPlaybackActions();
    }
    _updateInProgress = false;
}

void BaseLevelRound::Clear() {
    if (_updateInProgress)
        Raise("can't clear while update in progress!");
    _replayController.Clear();
    _timeLine.Clear();
    for (const auto& mech : _mechs)
        mech->Dispose();
    if (!_mechs.empty())
        _disposedMechs = std::exchange(_mechs, {});
    _inputMech = nullptr;
    _mechApi->Clear();
}

bool BaseLevelRound::TryTriggerInputAction(InputActionPtr action) {
    return _inputMech && _inputMech->TryTriggerAction(std::move(action));
}

std::unique_ptr<BaseReplay> BaseLevelRound::GetReplay() const {
    std::unique_ptr<BaseReplay> replay = BaseM3::Instance()->CreateReplay();
    GetReplay(*replay);
    return replay;
}

std::string BaseLevelRound::GetEncodedReplay() const {
    return BaseM3::Instance()->GetReplayEncoder().EncodeReplay(*GetReplay());
}

std::string BaseLevelRound::GetReplayDebugInfo() const {
    return GetReplay()->GetDebugInfo();
}

std::unique_ptr<BaseLevelRoundState> BaseLevelRound::CreateState() const {
    if (!BaseM3::Instance()->RoundStatesSupported())
        throw std::runtime_error("States are not supported by this engine!");
    auto state = std::make_unique<BaseLevelRoundState>();
    for (const auto& mech : _mechs)
        state->mechs.push_back(mech->CreateState());
    return state;
}

void BaseLevelRound::RequireIdle() const {
    if (!_inputMech || _timeLine.HasTasks())
        Raise("operation is not allowed now!");
}

void BaseLevelRound::SaveState(BaseLevelRoundState& state) {
    RequireIdle();
    state.timeLinePassedTime = PassedTime();
    _mechApi->SaveState(state.api);
    for (std::size_t i = 0; i < _mechs.size(); ++i)
        if (state.mechs.at(i))
            _mechs[i]->SaveState(*state.mechs[i]);
    _mechApi->CleanupAfterSaveState();
}

void BaseLevelRound::LoadState(BaseLevelRoundState& state) {
    RequireIdle();
    _timeLine.passedTime = state.timeLinePassedTime;
    _mechApi->LoadState(state.api);
    for (std::size_t i = 0; i < _mechs.size(); ++i)
        if (state.mechs.at(i))
            _mechs[i]->LoadState(*state.mechs[i]);
    _mechApi->CleanupAfterLoadState(state.api);
}

} // namespace tallowby::match3
