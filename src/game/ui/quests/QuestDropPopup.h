#pragma once

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Button;
}

namespace tallowby::game {

/// The bubble over the quest window's chest that lists the chapter's reward. Any tap closes it.
class QuestDropPopup final : public Component {
public:
    static constexpr int MAX_ITEMS_IN_ROW = 4;

    /// Leaves it hidden. Cancelling the token finishes a running transition at once.
    void Load(const Drop& drop, CancellationToken token);

    // Each holds an interface lock while it lasts.
    Task<> Show();
    Task<> Hide();

    void Bind(Fields& fields) override;

private:
    void OnWake() override;
    void InstantiateDropItems(const Drop& drop);
    void SetShown(bool shown);

    Ref<Node> _layout;
    /// Covers the screen behind the popup.
    Ref<Button> _clickHandler;
    CancellationToken _token;
};

} // namespace tallowby::game
