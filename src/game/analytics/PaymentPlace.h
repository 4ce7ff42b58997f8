#pragma once

namespace tallowby::game {

/// Where in the game a purchase was begun.
enum class PaymentPlace { MainLocation, LivesWindow, StartLevel, InsideLevel, FailLevel };

} // namespace tallowby::game
