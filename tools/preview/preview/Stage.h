#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/async/Clock.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Sprite;
class Template;
} // namespace tallowby::platform

namespace tallowby::preview {

using namespace platform;

struct StageOptions {
    /// In canvas units.
    glm::ivec2 screenSize{1080, 2340};
    Color background{0.13f, 0.5f, 0.72f, 1};
    /// Picture pixels for each canvas unit.
    float scale = 1;
    /// Enlarges the subject on the screen.
    float zoom = 1;
    /// Keeps the game's own components, most of which need a running game.
    bool live = false;
    /// Node paths. `show` also activates the ancestors.
    std::vector<std::string> show;
    std::vector<std::string> hide;
    /// "Node=value".
    std::vector<std::string> texts;
    std::vector<std::string> sprites;
    /// An animator's state, as "State" for every animator that has it or as "Node=State".
    std::vector<std::string> states;
    /// "Node" plays that node's director, and "Node=Timeline" plays a timeline there.
    std::vector<std::string> timelines;
    /// The moments to take pictures at, in seconds.
    std::vector<float> times{0};
};

/// A windowless engine that takes pictures of content.
class Stage {
public:
    explicit Stage(StageOptions options);

    /// One picture for each of the times, without the empty border. A scene is seen through its own cameras, a piece
    /// of interface on a canvas, and anything else at about the size of the board.
    std::vector<Bitmap> Shoot(const Template& subject);
    /// The sprites with their names, on as many pages as they need.
    std::vector<Bitmap> Shoot(std::span<const std::shared_ptr<Sprite>> sprites);

    Pixel Background() const { return _background; }

private:
    Ref<Node> MakeCanvas(Node& set) const;
    Ref<Node> MakeCamera(Node& set) const;
    void Dress(Node& subject) const;
    void StartMotion(Node& subject) const;
    void Step(float seconds);
    void Strike(Node& set);

    StageOptions _options;
    ManualClock _clock;
    Engine _engine;
    Pixel _background;
};

} // namespace tallowby::preview
