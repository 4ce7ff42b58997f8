/*
 * Emits, moves and draws particles, as flat quads placed in the node's local space or in the space
 * they were born in. Playing only sets flags; the next late update resets the clock and the random
 * numbers, and then simulates each frame while the system emits or has particles left. A step ages
 * and moves the old particles, removes the expired ones, and then emits by distance travelled and
 * by time. Drawing derives size, colour, sway and angle from each particle's age and changes
 * nothing in the simulation.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/async/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

constexpr float FULL_TURN = 360;
constexpr float SHORTEST_ROUND = 0.01f;
constexpr float PREWARM_STEP = 1.0f / 15;
constexpr float LONGEST_PREWARM = 30;

Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

/// Turns `point` by the angle of the unit vector `heading`.
Vec2 Turned(Vec2 point, Vec2 heading) {
    return {point.x * heading.x - point.y * heading.y, point.x * heading.y + point.y * heading.x};
}

float Factor(const Curve& curve, float time) {
    return curve.IsEmpty() ? 1 : curve.Evaluate(time);
}

/// Takes the whole particles out of `owed`.
int TakeWhole(float& owed, int limit) {
    // The whole part leaves `owed` even when the limit cuts it, so a surplus is dropped and not
    // made up for later. Owing 2.7 yields 2 and keeps 0.7; owing 5.5 with a limit of 3 yields 3
    // and keeps 0.5. Limiting before the cast also keeps huge amounts within the range of an int.
    const float whole = std::floor(owed);
    owed -= whole;
    return static_cast<int>(std::min(whole, static_cast<float>(limit)));
}

std::vector<Ref<ParticleSystem>> FamilyOf(const ParticleSystem& system) {
    return system.GetNode().GetAllInChildren<ParticleSystem>();
}

} // namespace

FIELD_ENUM(ParticleSystem::Shape, "point", "circle", "ring", "line", "box");
FIELD_ENUM(ParticleSystem::SpriteMode, "random", "inTurn", "overLife");
REGISTER_COMPONENT(ParticleSystem);

FloatRange FloatRange::Read(const DataReader& data) {
    const auto ends = data.As<Vec2>();
    return {ends.x, ends.y};
}

// Written as a pair such as [0.5, 12], for 12 particles after half a second. A fraction in the
// count is cut off.
ParticleSystem::Burst ParticleSystem::Burst::Read(const DataReader& data) {
    const auto [time, count] = data.As<std::array<float, 2>>();
    return {time, static_cast<int>(count)};
}

void ParticleSystem::Bind(Fields& fields) {
    Drawable::Bind(fields);
    fields("duration", duration)("loop", loop)("delay", delay)("playOnEnable", playOnEnable)("prewarm", prewarm);
    fields("destroyWhenDone", destroyWhenDone)("seed", seed);
    fields("burst", burst)("bursts", bursts)("rate", rate)("rateOverDistance", rateOverDistance);
    fields("maxParticles", maxParticles);
    fields("shape", shape)("radius", radius)("box", box)("worldSpace", worldSpace)("direction", direction);
    fields("spread", spread)("speed", speed)("velocityX", velocityX)("velocityY", velocityY)("gravity", gravity);
    fields("drag", drag)("orbit", orbit)("sway", sway)("swayRate", swayRate);
    fields("lifetime", lifetime)("sprites", sprites)("spriteMode", spriteMode)("size", size)("aspect", aspect);
    fields("rotation", rotation)("spin", spin)("tumble", tumble)("alignToVelocity", alignToVelocity);
    fields("stretch", stretch)("colors", colors)("sizeOverLife", sizeOverLife)("alphaOverLife", alphaOverLife);
    fields("colorOverLife", colorOverLife)("additive", additive);
}

void ParticleSystem::Play() {
    for (const auto& system : FamilyOf(*this))
        if (!(system->loop && system->_emitting))
            system->BeginEmitting();
}

void ParticleSystem::Stop() {
    for (const auto& system : FamilyOf(*this))
        system->_emitting = system->_starting = false;
}

void ParticleSystem::Clear() {
    for (const auto& system : FamilyOf(*this))
        system->_particles.clear();
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Restart() {
    StopAndClear();
    Play();
}

bool ParticleSystem::IsPlaying() const {
    return std::ranges::any_of(FamilyOf(*this), [](const auto& system) {
        return system->IsRunning() && (system->_emitting || !system->_particles.empty());
    });
}

void ParticleSystem::OnEnable() {
    if (playOnEnable)
        BeginEmitting();
}

void ParticleSystem::OnDisable() {
    // Forgetting `_hasPlayed` keeps a system that is enabled again, but not played, from being
    // destroyed as done.
    _emitting = _starting = _hasPlayed = false;
    _particles.clear();
}

void ParticleSystem::BeginEmitting() {
    // The actual start waits for the next late update, so changes to the fields or the node's
    // position until then still count.
    _emitting = _starting = _hasPlayed = true;
}

void ParticleSystem::OnLateUpdate() {
    if (std::exchange(_starting, false)) {
        _random = Random(seed ? *seed : Random::Shared().Range(0, std::numeric_limits<int>::max()));
        // Time runs from minus the delay, and nothing is emitted before it passes 0.
        _time = -delay;
        _owedByTime = _owedByDistance = 0;
        _nextSprite = 0;
        // Without this, the way from where the node last was would count as distance travelled.
        _lastOrigin = GetNode().Position();
        // Simulates the longest lifetime ahead, up to 30 seconds, so that the system appears
        // already filled. The steps round up: a lifetime of 0.5 takes 8 steps of 1/15. Any delay
        // is used up by these steps as well.
        for (float left = prewarm ? std::min(lifetime.max, LONGEST_PREWARM) : 0; left > 0; left -= PREWARM_STEP)
            Simulate(PREWARM_STEP);
    }
    if (_emitting || !_particles.empty())
        Simulate(Time::Delta());
    else if (destroyWhenDone && _hasPlayed && !IsPlaying())
        GetNode().Destroy();
}

ParticleSystem::Frame ParticleSystem::CurrentFrame() const {
    const Mat4& world = GetNode().WorldMatrix();
    // Gives how far world down points along one of the node's axes. For a node turned a quarter
    // counterclockwise, x points up and y sideways, so local down is (-1, 0). The test for 0 also
    // covers an axis scaled to nothing, which has no length to divide by.
    const auto fall = [](Vec3 axis) { return axis.y == 0 ? 0 : -axis.y / glm::length(axis); };
    return {world[3], world[0], world[1], {fall(world[0]), fall(world[1])}};
}

void ParticleSystem::Simulate(float seconds) {
    const Frame frame = CurrentFrame();
    for (Particle& particle : _particles)
        Move(particle, seconds, worldSpace ? particle.birthFrame : frame);
    // Goes before emission, so that the expired make room under `maxParticles`.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    // Tests the time before this step is added. Distance covered during the delay yields nothing,
    // as `_lastOrigin` moves on regardless.
    if (_emitting && _time >= 0)
        EmitAlongPath(frame);
    EmitOverTime(seconds, frame);
    _lastOrigin = frame.origin;
}

void ParticleSystem::Move(Particle& particle, float seconds, const Frame& frame) const {
    const Vec2 before = particle.velocity;
    // The exponential makes drag independent of the frame rate: two half steps slow a particle by
    // the same factor as one whole step.
    particle.velocity = (before + frame.down * (gravity * seconds)) * std::exp(-drag * seconds);
    // Averaging the old and new velocity is exact for plain gravity: from rest, a gravity of 10
    // over 0.1 seconds moves it by 0.05. The drift is added apart, so neither gravity nor drag
    // affects it.
    particle.position += ((before + particle.velocity) * 0.5f + particle.drift) * seconds;
    if (particle.orbit != 0) {
        // Position and velocity turn together around the emitter's origin, so the path as a whole
        // rotates.
        const Vec2 turn = Heading(particle.orbit * seconds);
        particle.position = Turned(particle.position, turn);
        particle.velocity = Turned(particle.velocity, turn);
    }
    particle.age += seconds;
}

void ParticleSystem::EmitOverTime(float seconds, const Frame& frame) {
    // A round must have some length, or the loop below would never use up the time.
    const float round = std::max(duration, SHORTEST_ROUND);
    float end = _time + seconds;
    // One step may span several rounds. With a looping duration of 1, a time of 0.9 and a step of
    // 0.3, it emits from 0.9 to 1, then from 0 to 0.2, and leaves the time at 0.2.
    while (_emitting && end > 0) {
        EmitBetween(std::max(_time, 0.0f), std::min(end, round), frame);
        if (end < round)
            break;
        _emitting = loop;
        _time = 0;
        end -= round;
    }
    _time = end;
}

void ParticleSystem::EmitBetween(float from, float to, const Frame& frame) {
    // A stretch includes its start but not its end, so a burst on the border of two frames fires
    // once. An empty stretch fires nothing.
    const auto fire = [&](const Burst& each) {
        // A burst at the very end belongs to the round's last stretch.
        if (each.time < from || (each.time >= to && to < duration) || from >= to)
            return;
        const float start = _random.Value();
        // Each particle gets its own slice of the circle and a random place within it. In a burst
        // of 4 that is one in each quarter, counted from a random start.
        for (int i = 0; i < std::min(each.count, maxParticles); ++i)
            Emit(frame, start + (static_cast<float>(i) + _random.Value()) / static_cast<float>(each.count));
    };
    fire({0, burst});
    std::ranges::for_each(bursts, fire);

    // Fractions carry over between frames: a rate of 10 at 60 frames a second owes a sixth each
    // frame, and so emits every sixth.
    _owedByTime += rate * (to - from);
    const int count = TakeWhole(_owedByTime, maxParticles);
    for (int i = 0; i < count; ++i) {
        // Born at their own moments within the frame, so that a stream has no clumps.
        const float earlier = static_cast<float>(count - 1 - i) / static_cast<float>(count);
        if (Particle* particle = Emit(frame, _random.Value())) {
            // Four particles are 0.75, 0.5, 0.25 and 0 of the stretch old, and the eldest starts
            // three quarters of the way back to the last origin.
            particle->birthFrame.origin = Lerp(frame.origin, _lastOrigin, earlier);
            // Catches up on the life it has already had, but not beyond its lifetime.
            Move(*particle, std::min((to - from) * earlier, particle->lifetime), frame);
        }
    }
}

void ParticleSystem::EmitAlongPath(const Frame& frame) {
    const float unit = glm::length(frame.right);
    if (rateOverDistance <= 0 || unit == 0)
        return;
    // Dividing by the length of the x axis counts the distance in the node's own units. At scale
    // 2, a move of 3 is 1.5 units, which at a rate of 4 owes 6 particles.
    _owedByDistance += rateOverDistance * glm::distance(frame.origin, _lastOrigin) / unit;
    const int count = TakeWhole(_owedByDistance, maxParticles);
    // Starting at 1 leaves out the last origin, where the previous step may already have put a
    // particle.
    for (int i = 1; i <= count; ++i)
        if (Particle* particle = Emit(frame, _random.Value()))
            particle->birthFrame.origin =
                Lerp(_lastOrigin, frame.origin, static_cast<float>(i) / static_cast<float>(count));
}

Vec2 ParticleSystem::PickPlace(Vec2 outwards) {
    switch (shape) {
    // The square root spreads particles evenly over the area. Without it, half of them would crowd
    // into the inner quarter.
    case Shape::Circle: return outwards * radius * std::sqrt(_random.Value());
    case Shape::Ring: return outwards * radius;
    case Shape::Line: return {_random.Range(-radius, radius), 0};
    case Shape::Box: return box * Vec2{_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)};
    case Shape::Point: break;
    }
    return Vec2(0);
}

ParticleSystem::Particle* ParticleSystem::Emit(const Frame& frame, float turn) {
    if (ParticleCount() >= maxParticles)
        return nullptr;
    const float outwards = turn * FULL_TURN;
    // Without a direction, particles fly away from the centre. The spread is the full angle: 30
    // around a direction of 90 gives 75 to 105.
    const float heading = direction.value_or(outwards) + spread * _random.Range(-0.5f, 0.5f);
    // Drawn in all modes, so that the sprite mode does not shift the random numbers that follow.
    // The initializers below are evaluated in order, so reordering them changes what a given seed
    // produces.
    const int anySprite = _random.Range(0, std::numeric_limits<int>::max());
    return &_particles.emplace_back(Particle{.birthFrame = frame,
                                             .position = PickPlace(Heading(outwards)),
                                             .velocity = Heading(heading) * speed.Pick(_random),
                                             .drift = {velocityX.Pick(_random), velocityY.Pick(_random)},
                                             .color = colors.empty() ? Color(1) : _random.Pick(colors),
                                             .age = 0,
                                             .lifetime = lifetime.Pick(_random),
                                             .size = size.Pick(_random),
                                             .rotation = rotation.Pick(_random),
                                             .spin = spin.Pick(_random),
                                             .tumble = tumble.Pick(_random),
                                             .orbit = orbit.Pick(_random),
                                             .phase = _random.Range(0.0f, FULL_TURN),
                                             .sprite = spriteMode == SpriteMode::InTurn ? _nextSprite++ : anySprite});
}

const Sprite* ParticleSystem::SpriteOf(const Particle& particle) const {
    if (sprites.empty())
        return nullptr;
    if (spriteMode != SpriteMode::OverLife)
        return sprites[particle.sprite % sprites.size()].get();
    // Of 4 sprites, a particle halfway through its life shows index 2. At the very end the result
    // would be 4, hence the limit below.
    const float frame = InverseLerp(0, particle.lifetime, particle.age) * static_cast<float>(sprites.size());
    return sprites[std::min(static_cast<size_t>(frame), sprites.size() - 1)].get();
}

void ParticleSystem::Draw(DrawList& list) {
    if (_particles.empty())
        return;
    const Frame frame = CurrentFrame();
    if (additive)
        list.SetAdditive(1);
    for (const Particle& particle : _particles)
        DrawParticle(list, particle, worldSpace ? particle.birthFrame : frame);
}

void ParticleSystem::DrawParticle(DrawList& list, const Particle& particle, const Frame& frame) const {
    const float life = InverseLerp(0, particle.lifetime, particle.age);
    const Sprite* sprite = SpriteOf(particle);

    Vec2 extent = aspect * (particle.size * Factor(sizeOverLife, life));
    // The sprite's longer side takes the particle's size: a sprite of 2 by 1 at size 3 is drawn 3
    // by 1.5.
    if (sprite)
        extent *= sprite->size / std::max(sprite->size.x, sprite->size.y);
    if (particle.tumble != 0)
        extent.x *= Heading(particle.phase + particle.tumble * particle.age).x;

    Vec2 heading = Heading(particle.rotation + particle.spin * particle.age);
    if (alignToVelocity) {
        // `Move` applies the orbit by turning the position, so the speed that results is not in
        // `velocity` and has to be added. At (2, 0) with an orbit of 90 degrees a second, it is
        // about 3.14 along y.
        const Vec2 around = Vec2(-particle.position.y, particle.position.x) * glm::radians(particle.orbit);
        const Vec2 flight = particle.velocity + particle.drift + around;
        // A particle at rest has no direction to follow, and keeps its own rotation.
        if (const float pace = glm::length(flight); pace > 0) {
            heading = Turned(heading, flight / pace);
            extent.x += pace * stretch;
        }
    }

    Vec2 place = particle.position;
    if (sway != 0)
        place.x += sway * (Heading(particle.phase + FULL_TURN * swayRate * particle.age).x - Heading(particle.phase).x);

    Color tint = color * particle.color * colorOverLife.Evaluate(life);
    tint.a *= Factor(alphaOverLife, life);

    // Leaves out the origin, so that it serves for directions as well as for the place, to which
    // the origin is added below.
    const auto toWorld = [&](Vec2 local) { return frame.right * local.x + frame.up * local.y; };
    // The columns are the quad's sides and its place, so the shapes below are given in units of
    // the particle's size, with the sprite's pivot at the place.
    list.SetTransform({Vec4(toWorld(heading * extent.x), 0), Vec4(toWorld(Vec2(-heading.y, heading.x) * extent.y), 0),
                       Vec4(0), Vec4(frame.origin + toWorld(place), 1)});
    if (sprite)
        list.AddSprite(*sprite, {-sprite->pivot, 1.0f - sprite->pivot}, tint);
    else
        list.AddRect(Texture::White(), {Vec2(-0.5f), Vec2(0.5f)}, Vec2(0), Vec2(1), tint);
}

} // namespace tallowby::platform
