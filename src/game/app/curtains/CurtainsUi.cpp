/*
 * Fills the combo curtain with a new picture and title on each load, and plays the cloud curtain's
 * animations. The combo types are shuffled on waking, and `Load` then walks the array with an
 * index that wraps. Each type gives both the template's name and the localized title.
 */
#include "game/app/curtains/CurtainsUi.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocaleLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {
namespace {

struct ComboBlock final : Component {
    void Bind(Fields& fields) override { fields("title", title); }

    Ref<Text> title;
};

REGISTER_COMPONENT(ComboBlock);

} // namespace

REGISTER_COMPONENT(ComboCurtainsUi);
REGISTER_COMPONENT(CloudsCurtainsUi);

void ComboCurtainsUi::Load() {
    // Indexed by the value of `ComboType`, so both lists must keep the same order: `Rocket` is 2
    // and gives "RocketComboBlock".
    static constexpr std::array TYPE_NAMES{"LightBall", "Propeller", "Rocket", "Tnt1", "Tnt2"};
    if (_currentBlock)
        _currentBlock->Destroy();

    const ComboType type = _comboTypes[_currentIndex];
    // After the fifth picture (4 + 1) % 5 is 0, and the same order starts again.
    _currentIndex = (_currentIndex + 1) % _comboTypes.size();
    const std::string name = fmt::format("{}ComboBlock", TYPE_NAMES[static_cast<size_t>(type)]);
    _currentBlock = GameAssetsController::Instance().MainUi().Instantiate(name, GetNode());
    _currentBlock->Get<ComboBlock>()->title->SetText(GetTitle(type));
}

void ComboCurtainsUi::OnWake() {
    Random::Shared().Shuffle(_comboTypes);
}

// Both Tnt pictures share one title. The reference points into the locale's texts, not to a copy.
const std::string& ComboCurtainsUi::GetTitle(ComboType type) {
    const auto& texts = LocaleLibrary::Locale().curtains;
    switch (type) {
    case ComboType::LightBall: return texts.lightBall;
    case ComboType::Propeller: return texts.propeller;
    case ComboType::Rocket: return texts.rocket;
    case ComboType::Tnt1:
    case ComboType::Tnt2: return texts.tnt;
    }
    // Reached just for a value outside the enum.
    throw std::out_of_range("comboType");
}

void CloudsCurtainsUi::Bind(Fields& fields) {
    fields("animator", _animator);
}

Task<> CloudsCurtainsUi::Play(std::string_view state, CancellationToken token) {
    _animator->Play(state);
    _animator->Evaluate();
    return _animator->WhenPlayed(std::move(token));
}

} // namespace tallowby::game
