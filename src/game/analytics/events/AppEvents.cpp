/*
 * Each event passes its table name to the base constructor, which gathers the common fields, and
 * then adds its own few columns.
 */
#include "game/analytics/events/AppEvents.h"

#include "services/utils/TimeUtil.h"

namespace tallowby::game {
namespace {

// NameOf uses the enumerator as an index, so these lists must follow their enumerations: Return is
// 1 and gives "return". An enumerator added without a name throws std::out_of_range once it is
// used.
constexpr std::array SESSION_NAMES{"start", "return"};
constexpr std::array TUTORIAL_NAMES{"start", "fail", "complete"};
constexpr std::array NOTIFICATION_NAMES{"send", "click", "start_timer"};

} // namespace

SessionEvent::SessionEvent(SessionType type) : AnalyticsEvent("sessions") {
    Add({{"type", NameOf(type, SESSION_NAMES)}});
}

TutorialEvent::TutorialEvent(TutorialStatus status, int step) : AnalyticsEvent("tutorial") {
    Add({{"type", "tutorial"}, {"status", NameOf(status, TUTORIAL_NAMES)}, {"step", step}});
}

NotificationEvent::NotificationEvent(NotificationType type, int id) : AnalyticsEvent("notifications") {
    Add({{"type", NameOf(type, NOTIFICATION_NAMES)}, {"id", id}});
    if (type == NotificationType::StartTimer)
        Add({{"target_stamp", utils::TimeUtil::GetTimestampInMilliseconds()}});
}

} // namespace tallowby::game
