#pragma once

#include "platform/core/Event.h"

namespace tallowby::game {

/// While it exists, the sound of the sea stands in for music that is switched off. It leaves that sound playing.
class IslandAmbience {
public:
    IslandAmbience();

private:
    Subscription _musicChanges;
    Subscription _soundChanges;
};

} // namespace tallowby::game
