#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Json.h"

namespace tallowby::game {

struct EventField {
    /// Always a literal.
    std::string_view key;
    std::variant<std::int64_t, float, double, std::string, std::vector<float>> value;
};

using EventFields = std::vector<EventField>;

/// Something that happened, with the state of the device and of the player at that moment. Make one and hand it
/// straight to `AnalyticsService::LogEvent`.
///
/// The keys, their order and their spelling are what the server's tables expect, constant ones included.
class AnalyticsEvent {
public:
    /// The common keys, then "table", then the event's own. The player's are missing until there is a player.
    Json Context() const;

protected:
    explicit AnalyticsEvent(const char* table);

    void Add(const EventFields& fields) { _fields.insert(_fields.end(), fields.begin(), fields.end()); }

    /// Looks an enumerator up in a list of texts that has the order of its enumeration.
    template <class Enum, std::size_t SIZE>
    static std::string NameOf(Enum value, const std::array<const char*, SIZE>& names) {
        return names.at(static_cast<std::size_t>(value));
    }

private:
    EventFields _fields;
};

} // namespace tallowby::game
