/*
 * Keeps a registry from mech ids to functions that make views, and guards the load and clear steps
 * of each view. `CreateMechView` looks up the mech's id, makes the view and binds the mech to it
 * before handing it out.
 */
#include "game/level/views/MechView.h"

#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace tallowby::game {
namespace {

// The map is built on the first call, so registrations that run while other source files
// initialise their statics find it ready in any order.
std::map<int, MechViewFactory::ViewFactory>& ViewFactories() {
    static std::map<int, MechViewFactory::ViewFactory> factories;
    return factories;
}

bool HasNothingToShow(int mechId) {
    using match3::MechId;
    // Simple tiles are shown by their tile views alone; 0 is no mech.
    return mechId == 0 || mechId == MechId::FINISH || mechId == MechId::PAINTER || mechId == MechId::HIT ||
           mechId == MechId::SIMPLE_TILE;
}

} // namespace

void BaseMechView::Load() {
    // Set before the load, so a load that throws halfway can still be cleared.
    _isLoaded = true;
    PerformLoad();
}

void BaseMechView::Dispose() {
    if (std::exchange(_isLoaded, false))
        PerformClear();
}

bool MechViewFactory::Register(int mechId, ViewFactory create) {
    // `emplace` keeps the first entry: a second registration of an id changes nothing and gives
    // false.
    return ViewFactories().emplace(mechId, create).second;
}

std::shared_ptr<BaseMechView> MechViewFactory::CreateMechView(match3::BaseMech& mech) {
    const auto found = ViewFactories().find(mech.id);
    if (found == ViewFactories().end()) {
        if (HasNothingToShow(mech.id))
            return nullptr;
        throw std::invalid_argument(fmt::format("Unknown mechId: {}", mech.id));
    }
    auto view = found->second();
    view->SetMech(mech);
    return view;
}

} // namespace tallowby::game
