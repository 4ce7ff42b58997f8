#pragma once

#include <array>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class Animator;
}

namespace tallowby::game {

/// The curtain that shows a booster with a tip. Its five pictures come round in an order shuffled once.
class ComboCurtainsUi final : public Component {
public:
    /// Replaces the picture with the next one.
    void Load();

private:
    enum class ComboType { LightBall, Propeller, Rocket, Tnt1, Tnt2 };

    void OnWake() override;
    static const std::string& GetTitle(ComboType type);

    std::array<ComboType, 5> _comboTypes{ComboType::LightBall, ComboType::Propeller, ComboType::Rocket, ComboType::Tnt1,
                                         ComboType::Tnt2};
    size_t _currentIndex = 0;
    Ref<Node> _currentBlock;
};

/// The curtain of clouds that close and part.
class CloudsCurtainsUi final : public Component {
public:
    Task<> PlayIn(CancellationToken token) { return Play("In", std::move(token)); }
    Task<> PlayOut(CancellationToken token) { return Play("Out", std::move(token)); }

    void Bind(Fields& fields) override;

private:
    Task<> Play(std::string_view state, CancellationToken token);

    Ref<Animator> _animator;
};

} // namespace tallowby::game
