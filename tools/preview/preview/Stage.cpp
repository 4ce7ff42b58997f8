/*
 * Builds a temporary scene for a template or a batch of sprites, runs frames by hand and returns
 * cropped screenshots. A template is copied into an inactive set, changed as the options ask,
 * woken, put in motion and pictured at each time; sprites are laid out in cells on canvas pages.
 * Both paths move time through Step and end with Strike, because the next call uses the same world
 * and engine. Cropping compares with the background pixel that the constructor measured.
 */
#include "preview/Stage.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/Animator.h"
#include "platform/animation/Timeline.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/bundles/Bundle.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/text/Text.h"
#include "platform/text/TextStyle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "preview/Pictures.h"

namespace tallowby::preview {
namespace {

constexpr float FRAME_TIME = 1.0f / 60;
constexpr float PIXELS_PER_WORLD_UNIT = 120;
constexpr float CAMERA_DISTANCE = 100;
constexpr float LABEL_SIZE = 18;
constexpr float LABEL_HEIGHT = 44;
constexpr float NARROWEST_CELL = 130;
constexpr float CELL_GAP = 14;

EngineOptions Headless(glm::ivec2 screenSize) {
    return {.headless = true, .screenSize = screenSize};
}

// Relies on the mangled type names of GCC and Clang, which write the length of each namespace
// before its name, hence the 8. Under another scheme every component would look foreign, and Dress
// would remove them all unless the stage is live.
bool BelongsToPlatform(const Component& component) {
    return std::string_view(typeid(component).name()).find("tallowby8platform") != std::string_view::npos;
}

// An Image settles it. Any other Graphic counts only where there is no SpriteRenderer, so sprites
// that carry one are still seen by a plain camera.
bool IsInterface(const Node& root) {
    return root.GetInChildren<Image>() || (root.GetInChildren<Graphic>() && !root.GetInChildren<SpriteRenderer>());
}

Node& NodeAt(Node& subject, const std::string& path) {
    const Ref<Node> node = subject.Resolve(path);
    if (!node)
        throw std::runtime_error(subject.name + " has no node \"" + path + '"');
    return *node;
}

/// Splits "Node=value". Without a node, it is the subject.
std::pair<Node&, std::string> Assignment(Node& subject, const std::string& text) {
    // Only the first sign splits, so "Title=a=b" sets "a=b" on Title.
    const size_t sign = text.find('=');
    if (sign == std::string::npos)
        return {subject, text};
    return {NodeAt(subject, text.substr(0, sign)), text.substr(sign + 1)};
}

template <class T>
std::shared_ptr<T> AssetNamed(const std::string& name) {
    const auto asset = Bundle::LoadFromAny<T>(name);
    if (!asset)
        throw std::runtime_error("there is no " + std::string(T::KIND) + " \"" + name + '"');
    return asset;
}

void SetSprite(Node& node, const std::shared_ptr<Sprite>& sprite) {
    if (const auto image = node.GetInChildren<Image>())
        image->sprite = sprite;
    else
        node.GetInChildren<SpriteRenderer>()->sprite = sprite;
}

/// `corner` is the cell's top left, measured from the page's top left.
void AddCell(Node& page, const std::shared_ptr<Sprite>& sprite, Vec2 size, Vec2 corner, float width) {
    const auto place = [&](Vec2 extent, float top) {
        const Ref<Node> node = page.CreateChild(sprite->name);
        node->SetAnchors({0, 1}, {0, 1});
        node->SetSizeDelta(extent);
        // Distances down the page are negated, since y points up from the top left anchor. A
        // 100x60 sprite in a cell 130 wide at (14, 14) is placed at (79, -44), and its label at
        // (79, -96).
        node->SetAnchoredPosition({corner.x + width / 2, -(top + extent.y / 2)});
        return node;
    };
    const auto image = place(size, corner.y)->Add<Image>();
    image->sprite = sprite;
    image->mode = Image::Mode::Simple;

    const auto label = place({width, LABEL_HEIGHT}, corner.y + size.y)->Add<Text>();
    label->style = Bundle::LoadFromAny<TextStyle>("console");
    label->size = LABEL_SIZE;
    label->SetText(sprite->name);
}

} // namespace

Stage::Stage(StageOptions options) : _options(std::move(options)), _engine(_clock, Headless(_options.screenSize)) {
    // Shoot only runs time forward, so the pictures come in rising order of time, not in the order
    // given.
    std::ranges::sort(_options.times);
    const auto backdrop = World::Instance().Root().CreateChild("Backdrop")->Add<Camera>();
    backdrop->clearColor = _options.background;
    backdrop->layers = {0};
    backdrop->order = std::numeric_limits<int>::min();
    // Read back from a rendered picture, so that TrimTogether gets the very pixel the engine draws
    // for this colour.
    _background = _engine.Screenshot(0.02f).At(0, 0);
}

std::vector<Bitmap> Stage::Shoot(const Template& subject) {
    const Ref<Node> set = World::Instance().Root().CreateChild("Set");
    // Keeps the copy's components asleep until Dress has changed it.
    set->SetActive(false);
    Ref<Node> parent = set;
    if (!subject.Root().GetInChildren<Camera>()) {
        if (IsInterface(subject.Root()))
            parent = MakeCanvas(*set);
        else
            MakeCamera(*set);
    }

    const Ref<Node> copy = subject.Instantiate(parent);
    Dress(*copy);
    Step(FRAME_TIME); // Lets the removed components go before they could wake.
    set->SetActive(true);
    StartMotion(*copy);

    std::vector<Bitmap> pictures;
    float now = 0;
    for (const float time : _options.times) {
        // Runs at least one frame for each time and stops at the nearest one; the half frame also
        // absorbs rounding. For the times 0 and 0.05 the pictures come after frames 1 and 3, and
        // equal times come out one frame apart.
        do {
            Step(FRAME_TIME);
            now += FRAME_TIME;
        } while (now + FRAME_TIME / 2 < time);
        pictures.push_back(_engine.Screenshot(_options.scale));
    }
    Strike(*set);
    // One cut for all the moments keeps a moving subject in its place from picture to picture.
    TrimTogether(pictures, _background);
    return pictures;
}

std::vector<Bitmap> Stage::Shoot(std::span<const std::shared_ptr<Sprite>> sprites) {
    const Vec2 pageSize = Vec2(_options.screenSize) / _options.zoom;
    // The space for a sprite on a fresh page, 1052x2268 by default, so a 2104x500 sprite is halved
    // and smaller ones keep their size. Shrinking to this lets the first sprite of a page pass the
    // height check below, without which the outer loop would never end.
    const Vec2 room = pageSize - Vec2(2 * CELL_GAP, 2 * CELL_GAP + LABEL_HEIGHT);
    std::vector<Bitmap> pages;
    while (!sprites.empty()) {
        const Ref<Node> set = World::Instance().Root().CreateChild("Set");
        const Ref<Node> page = MakeCanvas(*set);
        Vec2 corner(CELL_GAP);
        float bottom = corner.y;
        for (; !sprites.empty(); sprites = sprites.subspan(1)) {
            const Vec2 natural = sprites.front()->size;
            const Vec2 size = natural * std::min({1.0f, room.x / natural.x, room.y / natural.y});
            const float width = std::max(size.x, NARROWEST_CELL);
            if (corner.x + width > pageSize.x)
                corner = {CELL_GAP, bottom};
            // Checked after the wrap, with the new row's top. The sprite stays in the span and
            // opens the next page.
            if (corner.y + size.y + LABEL_HEIGHT > pageSize.y)
                break;
            AddCell(*page, sprites.front(), size, corner, width);
            corner.x += width + CELL_GAP;
            bottom = std::max(bottom, corner.y + size.y + LABEL_HEIGHT);
        }
        Step(FRAME_TIME);
        pages.push_back(_engine.Screenshot(_options.scale));
        TrimTogether({&pages.back(), 1}, _background);
        Strike(*set);
    }
    return pages;
}

Ref<Node> Stage::MakeCamera(Node& set) const {
    const Ref<Node> node = set.CreateChild("Camera");
    node->SetLocalPosition({0, 0, -CAMERA_DISTANCE});
    // Half the visible height in world units: 2340 / (2 * 120) = 9.75 at zoom 1, and half of that
    // at zoom 2.
    node->Add<Camera>()->orthographicSize = _options.screenSize.y / (2 * PIXELS_PER_WORLD_UNIT * _options.zoom);
    return node;
}

Ref<Node> Stage::MakeCanvas(Node& set) const {
    const Ref<Camera> camera = MakeCamera(set)->Get<Camera>();
    const Ref<Node> node = set.CreateChild("Canvas");
    node->Add<CanvasScaler>()->referenceResolution = Vec2(_options.screenSize) / _options.zoom;
    node->Add<Canvas>()->camera = camera;
    return node;
}

void Stage::Dress(Node& subject) const {
    if (!_options.live)
        for (const Ref<Component>& component : subject.GetAllInChildren<Component>())
            if (!BelongsToPlatform(*component))
                component->DestroyComponent();

    subject.SetActive(true);
    for (const std::string& path : _options.show)
        for (Ref<Node> node = NodeAt(subject, path); node->IsWithin(subject); node = node->Parent())
            node->SetActive(true);
    // Comes after show, so a node in both lists ends up hidden.
    for (const std::string& path : _options.hide)
        NodeAt(subject, path).SetActive(false);
    for (const std::string& assignment : _options.texts) {
        const auto [node, text] = Assignment(subject, assignment);
        node.GetInChildren<Text>()->SetText(text);
    }
    for (const std::string& assignment : _options.sprites) {
        const auto [node, name] = Assignment(subject, assignment);
        SetSprite(node, AssetNamed<Sprite>(name));
    }
}

void Stage::StartMotion(Node& subject) const {
    for (const std::string& assignment : _options.states) {
        const auto [node, state] = Assignment(subject, assignment);
        auto animators = node.GetAllInChildren<Animator>();
        std::erase_if(animators, [&name = state](const Ref<Animator>& each) { return !each->HasState(name); });
        if (animators.empty())
            throw std::runtime_error("no animator in " + node.name + " has the state \"" + state + '"');
        for (const Ref<Animator>& animator : animators)
            animator->Play(state);
    }
    for (const std::string& text : _options.timelines) {
        // Assignment won't do here: a text without a sign names the node, not a value for the
        // subject.
        const size_t sign = text.find('=');
        const auto director = NodeAt(subject, text.substr(0, sign)).GetOrAdd<TimelineDirector>();
        if (sign != std::string::npos)
            director->SetTimeline(AssetNamed<Timeline>(text.substr(sign + 1)));
        director->Restart();
    }
}

void Stage::Step(float seconds) {
    // The clock moves before the frame that is to see the new time. Nothing else advances it, so
    // motion does not depend on the speed of the machine.
    _clock.Advance(seconds);
    _engine.RunFrame();
}

// The extra frame lets the destroyed nodes go before another set is built.
void Stage::Strike(Node& set) {
    set.Destroy();
    Step(FRAME_TIME);
}

} // namespace tallowby::preview
