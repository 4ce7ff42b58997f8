#pragma once

#include <string_view>
#include <vector>

#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game {

/// The grades of the decors on the islands that the player has reached.
class DecorController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override { _locations = &record.locations; }

    /// Registers the location and, at grade 1, those of the decors that it does not hold yet.
    void InitLocation(int id, const std::vector<LibPtr<DecorLibItem>>& decors);

    /// Null when it is not registered. The entry stays where it is when others are added.
    const LocationData::DecorItem* GetDecor(int locationId, const DecorLibItem& decor) const;
    /// Throws std::out_of_range for a grade above the decor's highest.
    void SetGrade(int locationId, const DecorLibItem& decor, int level);

    /// Both throw for a location that is not registered.
    bool IsLocationVisited(int id) const { return RequireLocation(id, "IsLocationVisited").visited; }
    void SetLocationVisited(int id);

private:
    LocationData& RequireLocation(int id, std::string_view operation) const;

    std::deque<LocationData>* _locations = nullptr;
};

} // namespace tallowby::game
