#pragma once

#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

/// The list to show a player who cannot pay: the full one on the main screen, the short one anywhere else.
BankMode CurrentBankMode();

} // namespace tallowby::game
