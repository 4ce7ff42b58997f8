#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class LevelWindowOpponentBlock;
class StartLevelHeader;

/// Precedes a treasure search or an attack on an island, neither of which costs a life.
class StartMetaLevelWindow final : public WindowWith<StartMetaLevelParams> {
public:
    void Load(StartMetaLevelParams params) override;
    void Bind(Fields& fields) override;

    /// The opponent's island: any after the first, up to two chapters ahead of the player. Where there is no such
    /// chapter, it is the player's own.
    static int DrawLocationId();

private:
    void PerformBeginWork() override;

    bool IsTreasure() const;
    void OnPlayButtonClick();

    Ref<StartLevelHeader> _header;
    Ref<GameButton> _playButton;
    Ref<LevelWindowOpponentBlock> _opponentBlock;
    StartMetaLevelParams _params{};
};

} // namespace tallowby::game
