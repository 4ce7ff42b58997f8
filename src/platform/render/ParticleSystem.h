#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/Curve.h"
#include "platform/animation/Gradient.h"
#include "platform/core/Random.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace tallowby::platform {

/// A value drawn evenly between two others. In content: one number, or `[min, max]`.
struct FloatRange {
    FloatRange(float value = 0) : min(value), max(value) {}
    FloatRange(float from, float to) : min(from), max(to) {}

    static FloatRange Read(const DataReader& data);

    float Pick(Random& random) const { return random.Range(min, max); }

    float min;
    float max;
};

/// Throws sprites about. Every public member is a field of the same name, and may also be set from code.
///
/// Lengths are in the node's own units, so an effect made for the board fits a canvas under a node of scale 100.
/// Angles are degrees, counter-clockwise from the right. The commands reach the systems on all nodes below too.
class ParticleSystem : public Drawable {
public:
    enum class Shape {
        Point,
        /// Anywhere within `radius`.
        Circle,
        /// At `radius`.
        Ring,
        /// Along the x axis, up to `radius` to either side.
        Line,
        /// Anywhere in a rectangle of the size `box`.
        Box
    };
    enum class SpriteMode {
        Random,
        /// Each particle takes the next one.
        InTurn,
        /// Each particle runs through all of them.
        OverLife
    };
    /// In content: `[time, count]`.
    struct Burst {
        static Burst Read(const DataReader& data);

        float time = 0;
        int count = 0;
    };

    /// Starts emitting from the beginning, leaving live particles alone. A loop that is emitting just carries on.
    void Play();
    /// Stops emitting; live particles run out.
    void Stop();
    /// Removes the live particles.
    void Clear();
    void StopAndClear();
    void Restart();
    /// Whether anything is emitting or still alive.
    bool IsPlaying() const;
    /// Of this system alone.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;

    // When

    /// Seconds of emitting, or of one round of a loop.
    float duration = 1;
    bool loop = false;
    float delay = 0;
    /// Being disabled always stops and clears it.
    bool playOnEnable = true;
    /// Starts as if it had been running for a particle's lifetime.
    bool prewarm = false;
    /// Destroys the node once it has played and nothing on or below it is playing any more.
    bool destroyWhenDone = false;
    /// Makes every play the same.
    std::optional<int> seed;

    // How many

    /// Emitted at once at the start of each round.
    int burst = 0;
    /// Further bursts, at times up to `duration`.
    std::vector<Burst> bursts;
    /// A second.
    float rate = 0;
    /// For each unit that the node travels.
    float rateOverDistance = 0;
    int maxParticles = 200;

    // Where from and where to

    Shape shape = Shape::Point;
    float radius = 0.5f;
    Vec2 box{1};
    /// Particles stay behind when the node moves.
    bool worldSpace = false;
    /// Without one, they fly outwards, and a burst is spread fairly round the circle.
    std::optional<float> direction;
    /// The width of the fan around `direction`.
    float spread = 0;
    FloatRange speed;
    /// A steady drift on top of all other movement.
    FloatRange velocityX;
    FloatRange velocityY;
    /// Units a second squared, towards the bottom of the world.
    float gravity = 0;
    /// Speed falls to 37% in `1 / drag` seconds.
    float drag = 0;
    /// Degrees a second around the emitter.
    FloatRange orbit;
    /// How far they swing from side to side, and how many times a second.
    float sway = 0;
    float swayRate = 1;

    // Looks

    FloatRange lifetime = 1;
    /// Without any, plain squares.
    std::vector<std::shared_ptr<Sprite>> sprites;
    SpriteMode spriteMode = SpriteMode::Random;
    /// The length of the sprite's longer side.
    FloatRange size = 0.3f;
    /// Multiplies the width and the height.
    Vec2 aspect{1};
    FloatRange rotation;
    /// Degrees a second.
    FloatRange spin;
    /// Degrees a second of turning over, like a coin or confetti.
    FloatRange tumble;
    /// Points the sprite's right side along its flight.
    bool alignToVelocity = false;
    /// Lengthens an aligned sprite by the way it covers in this many seconds.
    float stretch = 0;
    /// One of them is picked for each particle. `color` tints them all.
    std::vector<Color> colors;
    /// Factors, from birth at time 0 to death at 1.
    Curve sizeOverLife;
    Curve alphaOverLife;
    Gradient colorOverLife;
    bool additive = false;

private:
    /// The emitter's place in the world.
    struct Frame {
        Vec3 origin;
        Vec3 right;
        Vec3 up;
        /// The world's downward direction, in the emitter's own space.
        Vec2 down;
    };
    struct Particle {
        Frame birthFrame;
        Vec2 position;
        Vec2 velocity;
        Vec2 drift;
        Color color;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        float tumble;
        float orbit;
        /// In degrees; keeps neighbours from swaying and tumbling in step.
        float phase;
        int sprite;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void BeginEmitting();
    void Simulate(float seconds);
    void Move(Particle& particle, float seconds, const Frame& frame) const;
    void EmitOverTime(float seconds, const Frame& frame);
    void EmitBetween(float from, float to, const Frame& frame);
    void EmitAlongPath(const Frame& frame);
    /// `turn`, from 0 to 1, says where round the circle the particle starts. Null when the system is full.
    Particle* Emit(const Frame& frame, float turn);
    Vec2 PickPlace(Vec2 outwards);
    Frame CurrentFrame() const;
    const Sprite* SpriteOf(const Particle& particle) const;
    void DrawParticle(DrawList& list, const Particle& particle, const Frame& frame) const;

    std::vector<Particle> _particles;
    Random _random;
    bool _emitting = false;
    /// Set from `Play` until the first step, so that settings changed in between still count.
    bool _starting = false;
    bool _hasPlayed = false;
    /// Within the round; below 0 during the delay.
    float _time = 0;
    /// Fractions of a particle left over from earlier frames.
    float _owedByTime = 0;
    float _owedByDistance = 0;
    Vec3 _lastOrigin{0};
    int _nextSprite = 0;
};

} // namespace tallowby::platform
