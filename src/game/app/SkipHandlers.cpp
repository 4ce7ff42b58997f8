#include "game/app/SkipHandlers.h"

#include "platform/core/Log.h"

namespace tallowby::game {

// The size check follows the push, so the eleventh handler is still stored and sets the flag that
// turns later ones away.
void SkipHandlers::AddSkipHandler(const void* owner, std::function<void()> handler) {
    constexpr size_t MAX_HANDLERS = 10;
    if (_skipperCorrupted)
        return;
    _skipHandlers.push_back({owner, std::move(handler)});
    _skipperCorrupted = _skipHandlers.size() > MAX_HANDLERS;
    if (_skipperCorrupted)
        Log::Error("SkipperWidget::AddSkipperHandler failed!");
}

void SkipHandlers::RemoveSkipHandler(const void* owner) {
    if (const auto found = std::ranges::find(_skipHandlers, owner, &Entry::owner); found != _skipHandlers.end())
        _skipHandlers.erase(found);
}

void SkipHandlers::Skip() {
    if (_skipHandlers.empty())
        return;
    try {
        // Calls a copy, because a handler that removes itself erases its entry and would otherwise
        // destroy the function while it runs.
        std::function(_skipHandlers.back().handler)();
    } catch (const std::exception&) {
        throw std::runtime_error("skipper fail!");
    }
}

} // namespace tallowby::game
