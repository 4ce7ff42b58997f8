/*
 * Turns the milliseconds left into a bar, its colour and a text in minutes and seconds. Once
 * stopped, it keeps what it last showed.
 */
#include "game/level/panels/LevelTimeTimerPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "match3/rules/turn/TimeMech.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelTimeTimerPanel);

void LevelTimeTimerPanel::SetTimer(float leftMs) {
    if (_timerStopped)
        return;
    const float seconds = leftMs / 1000;
    _filler->fillAmount = seconds / match3::TimeMech::TIMEOUT;
    _filler->color = _fillGradient.Evaluate(1 - _filler->fillAmount);

    // Rounds up, so 200 ms still show as 00:01 and 00:00 appears only when no time is left.
    const int shown = std::min(static_cast<int>(std::ceil(seconds)), match3::TimeMech::TIMEOUT);
    if (std::exchange(_lastLeftSec, shown) != shown)
        _timer->SetText(fmt::format("{:02}:{:02}", shown / 60, shown % 60));
}

void LevelTimeTimerPanel::StopTimer(bool setToZero) {
    // Has to come before the flag is set, since `SetTimer` does nothing once the timer is stopped.
    if (setToZero)
        SetTimer(0);
    _timerStopped = true;
}

void LevelTimeTimerPanel::Bind(Fields& fields) {
    fields("filler", _filler)("timer", _timer)("fillGradient", _fillGradient);
}

} // namespace tallowby::game
