/*
 * Fills in a support mail and opens it. Project and address details come from the configuration,
 * the player's from the settings, and the platform and version from the operating system service.
 */
#include "game/app/GameFeedback.h"

#include "game/data/common/Text.h"
#include "game/data/player/Player.h"
#include "services/configuration/ConfigurationData.h"
#include "services/device/OperatingSystem.h"
#include "services/device/SupportService.h"

namespace tallowby::game {

// Takes the description by value so that it can be moved into the mail. When the player id is
// empty, the internal id goes out in its place, so the mail can still be matched to a player.
void GameFeedback::Open(std::string description) {
    const auto& configuration = configuration::ConfigurationData::Instance();
    const SettingsController& settings = Player::Instance().Settings();
    device::SupportServiceFactory::CreateMail()->Open({
        .project = configuration.projectName,
        .email = configuration.support.email,
        .title = configuration.support.title,
        .description = std::move(description),
        .playerLocale = ToLower(settings.Locale()),
        .playerId = settings.PlayerId().empty() ? settings.InternalId() : settings.PlayerId(),
        .externalPlatformName = device::OperatingSystem::ExternalPlatformName(),
        .version = device::OperatingSystem::GameVersion(),
    });
}

} // namespace tallowby::game
