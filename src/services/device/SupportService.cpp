/*
 * Builds a mailto link from the feedback and has the device open it, with the player's text and
 * technical details in the body.
 */
#include "services/device/SupportService.h"

#include <fmt/format.h>

#include "platform/device/Device.h"
#include "platform/files/Codecs.h"

namespace tallowby::device {
namespace {

constexpr std::string_view RULE = "_____________";

std::string GetMailBody(const FeedbackData& data) {
    // Arguments fill the labels by position: `playerId` goes to PlatformId, `externalPlatformName`
    // to Platform and `version` to Build.
    return fmt::format("{}\n{}\nLocale={}\nPlatformId={}\nPlatform={}\nDevice={}\nBuild={}\n{}\n", RULE,
                       data.description, data.playerLocale, data.playerId, data.externalPlatformName,
                       Device::Instance().Facts().model, data.version, RULE);
}

} // namespace

void MailSupportService::Open(const FeedbackData& data) {
    // Encoding keeps an "&" or a line break in the text from ending the subject or body early.
    Device::Instance().OpenUrl(fmt::format("mailto:{}?subject={}&body={}", data.email, PercentEncode(data.title),
                                           PercentEncode(GetMailBody(data))));
}

} // namespace tallowby::device
