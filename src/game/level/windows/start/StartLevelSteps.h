#pragma once

#include <span>
#include <string>

#include "game/app/windows/WindowParams.h"

/// What the start windows have in common.
namespace tallowby::game::start_level {

/// As in "Level 12".
std::string StandardTitle(const LevelLibItem& level);
/// The play button's text.
const std::string& PlayText(bool restartMode);

/// Whether a level that costs a life may start.
bool HasLife(bool debugMode);
/// Logs nothing for an empty choice.
void LogBoostUse(std::span<const BoostType> selected, const std::string& windowName);
/// Has the main screen, if there is one, stop its music when it is left.
void EndMainMusic();

// Both open another window in the start window's place; `reopen` brings the start window back afterwards.
void AskForLives(Action reopen);
void PerformBuyStartBoost(BoostType type, LibPtr<IM3LevelLibItem> level, Action reopen);

} // namespace tallowby::game::start_level
