#pragma once

#include <memory>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Animator;
class Canvas;
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

class GameButton;

/// A pet's card in the collection: dark and locked until its chapter is complete.
class CollectionItem final : public Component {
public:
    struct InitData {
        std::shared_ptr<assets::IAssetFactory> petPreviewsFactory;
        std::shared_ptr<Sprite> petSprite;
        std::shared_ptr<Sprite> backgroundSprite;
        std::string name;
    };

    void Init(const InitData& initData);
    /// A locked card takes no taps.
    void SetLocked(bool locked);
    /// Plays the opening, with that glow over the pet. The card must be unlocked afterwards.
    Task<> PlayOpen(std::shared_ptr<Sprite> glow, CancellationToken token);

    void Bind(Fields& fields) override;

    Event<> onClicked;

private:
    /// Each is shown in its own state only.
    Ref<Node> _darkLook;
    Ref<Node> _brightLook;
    /// What only the opening shows.
    std::vector<Ref<Node>> _openingOnly;
    std::vector<Ref<Image>> _petImages;
    std::vector<Ref<Text>> _titles;
    Ref<Image> _backgroundImageBright;
    Ref<Image> _glowSprite;
    Ref<Canvas> _canvas;
    Ref<Animator> _animator;
    Ref<GameButton> _button;
};

} // namespace tallowby::game
