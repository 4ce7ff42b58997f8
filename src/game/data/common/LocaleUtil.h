#pragma once

#include <string>

namespace tallowby::game {

struct LocaleUtil {
    /// The game's code for the device's language, such as "ru"; the default for a language without a code.
    static std::string GetSystemLocaleCode();
    static std::string GetDefaultAppSystemLocaleCode() { return "en"; }
};

} // namespace tallowby::game
