#pragma once

#include <memory>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Animator;
class CanvasGroup;
class HorizontalLayout;
class Image;
class Material;
class Slider;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

class GameButton;

/// One island in the journey's list: passed, in progress or locked.
class LocationItem final : public Component {
public:
    enum class Side { Left, Right };

    struct InitData {
        Side side = Side::Left;
        /// The last island has no track leading on.
        bool isLast = false;
        std::shared_ptr<assets::IAssetFactory> locationPreviewsFactory;
        std::shared_ptr<Material> fullSaturationMaterial;
        std::shared_ptr<Material> zeroSaturationMaterial;
        std::shared_ptr<Sprite> preview;
        std::string name;
    };

    void Init(InitData initData);

    void SetPassed() { SetState(State::Passed); }
    void SetInProgress(int done, int total);
    void SetLocked() { SetState(State::Locked); }

    /// Fills the bar and trades it for the done mark.
    Task<> PlayPassed(int total, CancellationToken token);
    /// Breaks the lock and brings the colour back under the previews' sprite of that name.
    Task<> PlayOpen(std::string glowSpriteName, CancellationToken token);

    /// The way to the next island, mirrored for an item on the left.
    const Ref<Node>& TrackParent() const { return _track; }

    void Bind(Fields& fields) override;

    /// Only a passed island can be clicked.
    Event<> onClicked;

private:
    enum class State { Passed, InProgress, Locked };

    void Reorder();
    void SetState(State state);

    Ref<Image> _previewSprite;
    Ref<Image> _glowSprite;
    float _lockedHeight = 0;
    float _unlockedHeight = 0;
    Ref<HorizontalLayout> _layout;
    Ref<Animator> _lockAnimator;
    Ref<GameButton> _watchButton;
    Ref<Slider> _progressSlider;
    Ref<CanvasGroup> _progressSliderCanvasGroup;
    Ref<Text> _progressText;
    Ref<Text> _name;
    Ref<Image> _doneIcon;
    Ref<Node> _previewBlock;
    Ref<Node> _track;
    InitData _initData;
};

} // namespace tallowby::game
