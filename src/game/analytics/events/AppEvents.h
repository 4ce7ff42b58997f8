#pragma once

#include "game/analytics/events/AnalyticsEvent.h"

// The events that have a small table to themselves.

namespace tallowby::game {

struct SessionEvent : AnalyticsEvent {
    /// `Start` when loading ends, `Return` after a pause.
    enum class SessionType { Start, Return };

    explicit SessionEvent(SessionType type);
};

struct TutorialEvent : AnalyticsEvent {
    enum class TutorialStatus { Start, Fail, Complete };

    TutorialEvent(TutorialStatus status, int step);
};

struct NotificationEvent : AnalyticsEvent {
    enum class NotificationType { Send, Click, StartTimer };

    NotificationEvent(NotificationType type, int id);
};

} // namespace tallowby::game
