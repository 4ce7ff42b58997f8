#pragma once

#include "game/meta/main/MainScreenPage.h"

namespace tallowby::game {

/// The pets, one for each chapter.
class CollectionMainScreenPage final : public MainScreenPage {
public:
    CollectionMainScreenPage() : MainScreenPage("CollectionMainScreenPage") {}

    /// While a pet has been won but not yet seen opening.
    bool IsReminderActive() const override;
};

} // namespace tallowby::game
