#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;

/// The chapter's title and description, and the way out, over a previewed island.
class IslandPreviewScreenUi final : public Component {
public:
    void Load(const std::string& title, const std::string& description);
    void BeginWork();
    void EndWork();

    void Bind(Fields& fields) override;

    Event<> onExitButtonClicked;

private:
    Ref<Text> _title;
    Ref<Text> _description;
    Ref<GameButton> _exitButton;
};

} // namespace tallowby::game
