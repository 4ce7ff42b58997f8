/*
 * Gathers the figures that events and error reports share, answering with default facts, null or a
 * clamped number where a plain read would fail or wrap.
 */
#include "game/analytics/Readings.h"

#include <algorithm>
#include <limits>

#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"

namespace tallowby::game::readings {

std::uint32_t UsedMemory() {
    const Device& device = Device::Instance();
    // The sum is 64-bit and clamped before it is narrowed: 5 GiB would otherwise wrap to 1 GiB,
    // but here it gives 4294967295.
    constexpr std::uint64_t LIMIT = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::min(device.UsedMemory() + device.HeapSize(), LIMIT));
}

GraphicsFacts Graphics() {
    const Engine* engine = Engine::TryInstance();
    return engine ? engine->Graphics() : GraphicsFacts{};
}

Player* LoadedPlayer() {
    Player* player = Player::TryInstance();
    return player && player->IsLoaded() ? player : nullptr;
}

const BaseLevelLibItem* CurrentLevel() {
    const Player* player = LoadedPlayer();
    return player ? player->Level().CurrentLevelLibItem().get() : nullptr;
}

} // namespace tallowby::game::readings
