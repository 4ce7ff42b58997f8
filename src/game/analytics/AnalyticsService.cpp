#include "game/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "game/analytics/TallowbyAnalytics.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "platform/core/Log.h"

namespace tallowby::game {

AnalyticsService::AnalyticsService() : _sink(std::make_shared<TallowbyAnalytics>()), _analyticsComposite({_sink}) {
    _analyticsComposite.Configure();
}

AnalyticsService::~AnalyticsService() {
    _analyticsComposite.Dispose();
}

void AnalyticsService::SavePendingEvents() const {
    _sink->Save();
}

void AnalyticsService::Dispatch(const std::type_info& type, const AnalyticsEvent& analyticsEvent) {
    _analyticsComposite.LogEvent(TypeName(type), analyticsEvent.Context(), Json());
}

void AnalyticsService::OnLivesSpent(int delta) {
    LogEvent(LivesSpendEvent(delta));
}

void AnalyticsService::OnLivesRefilled(int gained) {
    LogEvent(LivesIncreaseEvent(gained, true));
}

void AnalyticsService::OnQuestCompleted(const QuestLibItem& quest) {
    LogEvent(QuestCompleteEvent(UpdateData(quest.Drop(), quest.Price()).soft));
}

void AnalyticsService::OnChapterCompleted(const QuestChapterLibItem& chapter) {
    LogEvent(ChapterCompleteEvent(UpdateData(chapter.Drop())));
}

} // namespace tallowby::game
