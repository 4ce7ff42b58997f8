#pragma once

#include <concepts>
#include <typeinfo>

#include "game/analytics/events/AnalyticsEvent.h"
#include "game/data/hosts/Observers.h"
#include "services/device/AnalyticsComposite.h"

namespace tallowby::game {

class TallowbyAnalytics;

/// Where the whole game logs its analytics:
///
///     AnalyticsService::LogEvent(WindowOpenEvent("MarketMainScreenPage"));
///
/// The events of lives and quests need no call: the service hears of them from the player's controllers.
class AnalyticsService final : public Singleton<AnalyticsService>, private IProgressObserver {
public:
    using Singleton<AnalyticsService>::Instance;
    using Singleton<AnalyticsService>::TryInstance;

    /// Starts sending. Needs the player and the `GameRequestController`.
    AnalyticsService();
    ~AnalyticsService() override;

    /// Queues the event; does nothing while there is no service.
    template <std::derived_from<AnalyticsEvent> TEvent>
    static void LogEvent(const TEvent& analyticsEvent) {
        if (AnalyticsService* service = TryInstance())
            service->Dispatch(typeid(TEvent), analyticsEvent);
    }

    /// For a pause or a quit: keeps the unsent events for the next run.
    void SavePendingEvents() const;

private:
    void Dispatch(const std::type_info& type, const AnalyticsEvent& analyticsEvent);

    void OnLivesSpent(int delta) override;
    void OnLivesRefilled(int gained) override;
    void OnQuestCompleted(const QuestLibItem& quest) override;
    void OnChapterCompleted(const QuestChapterLibItem& chapter) override;

    std::shared_ptr<TallowbyAnalytics> _sink;
    device::AnalyticsComposite _analyticsComposite;
};

} // namespace tallowby::game
