#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match3/core/BaseM3.h"
#include "match3/core/BaseMechApi.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/rules/Replay.h"
#include "match3/rules/input/InputActions.h"

namespace tallowby::match3 {

class BaseReplayDecoder;
class BaseReplayEncoder;
class IInputActionFactory;

/// The game's engine object. Make one before any level or round, and keep it as long as any of them.
class M3 : public BaseM3 {
public:
    /// The largest board that the level screen is laid out for.
    static constexpr int BOARD_MAX_ROW_COUNT = 12;
    static constexpr int BOARD_MAX_COL_COUNT = 9;

    /// `extraMechs` join the game's own at the end of the list.
    explicit M3(std::vector<std::unique_ptr<MechDescriptor>> extraMechs = {});

    std::string ProjectName() const override { return "corvetta"; }
    std::string ProjectNameCode() const override { return "CRV"; }
    int Version() const override { return 1; }
    int MinorVersion() const override { return 14; }
    bool RoundStatesSupported() const override { return false; }

    std::unique_ptr<BaseMechApi> CreateMechApi() const override;
    std::unique_ptr<BaseReplay> CreateReplay() const override;
    const IInputActionFactory& GetInputActionFactory() const override { return _inputActionFactory; }
    const BaseReplayEncoder& GetReplayEncoder() const override { return _replayEncoder; }
    const BaseReplayDecoder& GetReplayDecoder() const override { return _replayDecoder; }
    std::string GetLoadingResultMessageByCode(int code) const override;

private:
    InputActionFactory _inputActionFactory;
    ReplayEncoder _replayEncoder;
    ReplayDecoder _replayDecoder;
};

} // namespace tallowby::match3
