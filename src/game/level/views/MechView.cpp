#include "game/level/views/MechView.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "match3/core/MechDescriptor.h"

namespace tallowby::game {
namespace {

std::map<int, MechViewFactory::ViewFactory>& ViewFactories() {
    static std::map<int, MechViewFactory::ViewFactory> factories;
    return factories;
}

bool MayGoUnseen(const match3::BaseMech& mech) {
    return mech.descriptor->traits.including == match3::InLevelIncludingPolicy::Always;
}

} // namespace

void BaseMechView::Load() {
    _isLoaded = true;
    PerformLoad();
}

void BaseMechView::Dispose() {
    if (std::exchange(_isLoaded, false))
        PerformClear();
}

bool MechViewFactory::Register(int mechId, ViewFactory create) {
    return ViewFactories().emplace(mechId, create).second;
}

std::shared_ptr<BaseMechView> MechViewFactory::CreateMechView(match3::BaseMech& mech) {
    const auto found = ViewFactories().find(mech.id);
    if (found == ViewFactories().end()) {
        if (MayGoUnseen(mech))
            return nullptr;
        throw std::invalid_argument(fmt::format("Unknown mechId: {}", mech.id));
    }
    auto view = found->second();
    view->SetMech(mech);
    return view;
}

} // namespace tallowby::game
