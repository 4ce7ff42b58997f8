#pragma once

#include <functional>
#include <vector>

#include "platform/core/Namespace.h"

namespace tallowby::game {

/// The ways to end whatever is waiting for the player, for the developer HUD's skip button.
class SkipHandlers {
public:
    /// `owner` only serves to remove the handler again. More than ten at once mean a leak: that is logged, and no
    /// more are taken.
    static void AddSkipHandler(const void* owner, std::function<void()> handler);
    /// Removes the oldest handler of that owner, if there is one.
    static void RemoveSkipHandler(const void* owner);

    /// Runs the newest handler, which is expected to remove itself.
    static void Skip();

private:
    struct Entry {
        const void* owner;
        std::function<void()> handler;
    };

    static inline std::vector<Entry> _skipHandlers;
    static inline bool _skipperCorrupted = false;
};

} // namespace tallowby::game
