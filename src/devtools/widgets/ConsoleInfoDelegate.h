#pragma once

#include <string>

#include "platform/core/Event.h"

namespace tallowby::devtools {

/// The two lines of the console's header, kept while the console is closed.
struct ConsoleInfoDelegate {
    static void SetInfo(std::string newTitle, std::string newDescription) {
        title = std::move(newTitle);
        description = std::move(newDescription);
        onChanged.Invoke();
    }

    static inline std::string title;
    static inline std::string description;
    static inline Event<> onChanged;
};

} // namespace tallowby::devtools
