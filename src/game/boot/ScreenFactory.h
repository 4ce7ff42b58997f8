#pragma once

#include <memory>
#include <string_view>

namespace tallowby::game {

class BaseScreen;

struct ScreenFactory {
    /// Throws for a name that is not among `ScreenNames`.
    static std::shared_ptr<BaseScreen> CreateScreen(std::string_view name);
};

} // namespace tallowby::game
