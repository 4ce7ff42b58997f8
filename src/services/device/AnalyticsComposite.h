#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace tallowby::device {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void Configure() = 0;
    /// `context` and `payload` are JSON objects.
    virtual void LogEvent(const std::string& name, const Json& context, const Json& payload) = 0;
    virtual void Dispose() = 0;
};

/// Passes every call to its back ends, in the order of adding. An error from one reaches the caller and skips the rest.
class AnalyticsComposite final : public IAnalytics {
public:
    using BackEnds = std::vector<std::shared_ptr<IAnalytics>>;

    explicit AnalyticsComposite(const BackEnds& backEnds) { Add(backEnds); }

    /// Skips those that it has already.
    void Add(const BackEnds& backEnds);

    void Configure() override;
    void LogEvent(const std::string& name, const Json& context, const Json& payload) override;
    void Dispose() override;

private:
    BackEnds _analytics;
};

} // namespace tallowby::device
