#pragma once

#include <memory>
#include <string>

namespace tallowby::device {

struct FeedbackData {
    std::string project;
    /// The support address.
    std::string email;
    std::string title;
    /// The player's text.
    std::string description;
    std::string playerLocale;
    std::string playerId;
    std::string externalPlatformName;
    std::string version;
};

class ISupportService {
public:
    virtual ~ISupportService() = default;
    virtual void Open(const FeedbackData& data) = 0;
};

/// Opens a prepared mail in the player's mail application.
class MailSupportService final : public ISupportService {
public:
    void Open(const FeedbackData& data) override;
};

struct SupportServiceFactory {
    static std::unique_ptr<ISupportService> CreateMail() { return std::make_unique<MailSupportService>(); }
};

} // namespace tallowby::device
