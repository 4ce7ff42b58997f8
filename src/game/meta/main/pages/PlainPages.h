#pragma once

#include "game/meta/main/MainScreenPage.h"

namespace tallowby::game {

/// The background that shows past either end of the strip.
class EmptyMainScreenPage final : public MainScreenPage {
public:
    EmptyMainScreenPage() : MainScreenPage("EmptyMainScreenPage") {}
};

/// A picture and a message.
class TeamMainScreenPage final : public MainScreenPage {
public:
    TeamMainScreenPage() : MainScreenPage("TeamMainScreenPage") {}
};

} // namespace tallowby::game
