/*
 * Keeps the decors' grades in the player's record as locations by id, each with its decors by id.
 * InitLocation and SetGrade add entries that are missing, GetDecor answers null for them, and the
 * calls about visits throw.
 */
#include "game/data/player/DecorController.h"

#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/Entries.h"
#include "game/data/library/DecorLibrary.h"

namespace tallowby::game {
namespace {

template <class T>
T* Find(std::deque<T>& entries, int id) {
    return FindEntry(entries, id, &T::id);
}

template <class T>
T& FindOrAdd(std::deque<T>& entries, int id) {
    return FindOrAddEntry(entries, id, &T::id);
}

} // namespace

void DecorController::InitLocation(int id, const std::vector<LibPtr<DecorLibItem>>& decors) {
    LocationData& location = FindOrAdd(*_locations, id);
    // Only the location's own decors grow here, so the reference to it stays valid.
    for (const auto& decor : decors)
        FindOrAdd(location.decorItems, decor->id);
    DispatchInternalDataChanged();
}

const LocationData::DecorItem* DecorController::GetDecor(int locationId, const DecorLibItem& decor) const {
    LocationData* location = Find(*_locations, locationId);
    return location ? Find(location->decorItems, decor.id) : nullptr;
}

void DecorController::SetGrade(int locationId, const DecorLibItem& decor, int level) {
    // Checked before anything is added, so a refused grade leaves no new entry. With 3 grades, 3
    // is accepted and 4 throws.
    if (level > decor.grades)
        throw std::out_of_range(fmt::format("Maximum grade for decor id {} is {}", decor.id, decor.grades));
    FindOrAdd(FindOrAdd(*_locations, locationId).decorItems, decor.id).grade = level;
    DispatchInternalDataChanged();
}

void DecorController::SetLocationVisited(int id) {
    RequireLocation(id, "SetLocationVisited").visited = true;
    DispatchInternalDataChanged();
}

// Can be const and still answer a changeable entry, because the record is held by pointer.
// `operation` names the caller in the error text.
LocationData& DecorController::RequireLocation(int id, std::string_view operation) const {
    LocationData* location = Find(*_locations, id);
    if (!location)
        throw std::invalid_argument(fmt::format("{}: location id {} wasn't found", operation, id));
    return *location;
}

} // namespace tallowby::game
