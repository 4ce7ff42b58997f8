#pragma once

#include "game/meta/main/MainScreenPage.h"

namespace tallowby::game {

class MarketMainScreenPage final : public MainScreenPage {
public:
    MarketMainScreenPage() : MainScreenPage("MarketMainScreenPage") {}
};

} // namespace tallowby::game
