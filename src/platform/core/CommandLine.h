#pragma once

#include <cctype>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Has every option of `app` that takes a value refuse another option's name as that value, so that `--data-dir
/// --help` makes no folder called "--help" (which `--data-dir ./--help` still may). A negative number is a value.
/// Call it once every option has been added.
inline void RefuseOptionNamesAsValues(CLI::App& app) {
    const auto refuse = [](const std::string& value) {
        const bool named = value.size() > 1 && value[0] == '-' && !std::isdigit(static_cast<unsigned char>(value[1]));
        return named ? "expected a value, not " + value : std::string();
    };
    for (CLI::Option* option : app.get_options())
        if (option->get_expected_min() > 0)
            option->check(refuse);
}

} // namespace tallowby::platform
