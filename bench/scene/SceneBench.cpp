// What a frame costs us, up to the point where its vertices are handed to GL.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/support/Figures.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawQueue.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Picture.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

namespace tallowby {
namespace {

// Also the rate and the cap of the particle system in Particles, and part of every figure's name.
constexpr int SPRITES = 2000;
constexpr int TWEENS = 500;
constexpr int SORTING_ORDERS = 8;
/// The atlas is a grid of this many sprites a side on one texture.
constexpr int ATLAS_SIDE = 4;
constexpr double SPRITES_BUDGET_MS = 1;
constexpr int SPRITES_DRAW_CALL_BUDGET = 5;

/// Sprites that share one texture, each a cell of it.
SpriteAtlas MakeAtlas() {
    // 256 by 256, shared by all 16 sprites, so sprites showing different cells still have their
    // texture in common.
    const auto texture = std::make_shared<Texture>(64 * ATLAS_SIDE, 64 * ATLAS_SIDE);
    SpriteAtlas atlas;
    for (int row = 0; row < ATLAS_SIDE; ++row) {
        for (int column = 0; column < ATLAS_SIDE; ++column) {
            auto sprite = std::make_shared<Sprite>(texture);
            // The bottom edge has the larger v, as rows are counted from v = 0. Row 0, column 1
            // runs from (0.25, 0.25) at its bottom left to (0.5, 0) at its top right.
            sprite->uvBottomLeft = Vec2(column, row + 1) / static_cast<float>(ATLAS_SIDE);
            sprite->uvTopRight = Vec2(column + 1, row) / static_cast<float>(ATLAS_SIDE);
            sprite->size = Vec2(64);
            atlas.sprites.push_back(std::move(sprite));
        }
    }
    return atlas;
}

class Scene {
public:
    Ref<Node> AddSprite(Node& parent) {
        const auto renderer = parent.CreateChild("Sprite")->Add<SpriteRenderer>();
        renderer->sprite = _atlas.sprites[Random::Shared().Range(0, static_cast<int>(_atlas.sprites.size()))];
        renderer->sortingOrder = Random::Shared().Range(0, SORTING_ORDERS);
        return renderer->GetNode();
    }

    // The engine is headless, so the draw queue is collected and painted here by hand, and that
    // work counts in the measured time. The clock moves first, so that the frame sees a sixtieth
    // of a second gone by.
    void RunFrame() {
        _clock.Advance(1.0 / 60);
        _engine.RunFrame();
        _queue.Collect();
        _queue.Paint(*_camera, {Vec2(0), Screen::Size()}, _picture);
    }

    // Counts what the last painted frame left in the picture, not an average, so RunFrame must
    // have run before. A quad has four vertices: 8000 of them make 2000 quads.
    void Report(benchmark::State& state) const {
        state.counters["drawCalls"] = static_cast<double>(_picture.batches.size());
        state.counters["quads"] = static_cast<double>(_picture.vertices.size() / 4);
    }

private:
    // The order of these members matters. The engine is built on the clock, and the camera is put
    // into the world only once the engine is up; destruction goes the other way round.
    ManualClock _clock;
    Engine _engine{_clock, {.headless = true}};
    Ref<Camera> _camera = World::Instance().Root().CreateChild("Camera")->Add<Camera>();
    SpriteAtlas _atlas = MakeAtlas();
    DrawQueue _queue;
    Picture _picture;
};

/// The budget is 1 ms and 5 draw calls. The argument is the number of further sprites in a pool that is switched off.
void MovingSprites(benchmark::State& state) {
    Scene scene;
    Node& root = World::Instance().Root();
    std::vector<Ref<Node>> nodes;
    for (int i = 0; i < SPRITES; ++i)
        nodes.push_back(scene.AddSprite(root));
    // TWEENS must not exceed SPRITES, as the first nodes are taken by index. Here 500 of the 2000
    // sprites also change their scale while they are being moved.
    for (int i = 0; i < TWEENS; ++i)
        tween::Scale(nodes[i], 2, 0.5f).SetLoops(-1, LoopType::Yoyo);

    // Switched off before it is filled, so its sprites are added under an inactive parent. With
    // the argument 20'000 the world holds 22,000 sprites, of which 2000 are under an active one;
    // with 0 the pool stays empty.
    const auto pool = root.CreateChild("Pool");
    pool->SetActive(false);
    for (int i = 0; i < state.range(0); ++i)
        scene.AddSprite(*pool);

    // Only this loop is timed; building the scene is not. Giving each node its new position is
    // part of the time.
    for ([[maybe_unused]] auto frame : state) {
        for (const auto& node : nodes)
            node->SetLocalPosition({Random::Shared().Value(), Random::Shared().Value(), 0});
        scene.RunFrame();
    }
    scene.Report(state);
}
// The arguments end up in the names, as MovingSprites/0 and MovingSprites/20000, by which main
// tells the two apart.
BENCHMARK(MovingSprites)->Arg(0)->Arg(20'000)->Unit(benchmark::kMillisecond);

void Particles(benchmark::State& state) {
    Scene scene;
    const auto system = World::Instance().Root().CreateChild("Fountain")->Add<ParticleSystem>();
    system->loop = true;
    system->rate = system->maxParticles = SPRITES;
    system->speed = {2, 6};
    system->gravity = 9;
    system->spin = {-180, 180};
    system->sizeOverLife = {{0, 0}, {0.2f, 1}, {1, 0}};

    for ([[maybe_unused]] auto frame : state)
        scene.RunFrame();
    scene.Report(state);
}
BENCHMARK(Particles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallowby

int main(int argc, char** argv) {
    using namespace tallowby;
    using namespace tallowby::bench;
    return RunBenchmarks(argc, argv, [](const benchmark::BenchmarkReporter::Run& run) {
        const std::string name = run.benchmark_name();
        // Time per iteration in the unit the benchmark was registered with. Both ask for
        // milliseconds, which the "ms" below and the budget rely on.
        const double frameMs = run.GetAdjustedRealTime();
        if (name.starts_with("Particles")) {
            ReportFigure(fmt::format("Scene: {} particles, our time a frame", SPRITES), frameMs, "ms");
            return;
        }
        // Only the run without a pool ends in "/0"; "/20000" does not. A setting that adds its own
        // suffix to the name, such as a minimum time, would break this test.
        const std::string what =
            fmt::format("Scene: {} moving sprites{}", SPRITES, name.ends_with("/0") ? "" : ", and more switched off");
        ReportFigure(what + ", our time a frame", frameMs, "ms", Target::AtMost(SPRITES_BUDGET_MS));
        // The key must be the one that Scene::Report sets, since at() throws for a counter that is
        // not there.
        ReportFigure(what + ", draw calls", run.counters.at("drawCalls"), "", Target::AtMost(SPRITES_DRAW_CALL_BUDGET));
    });
}
