#pragma once

#include <string>

#include "game/data/library/LibraryFwd.h"
#include "platform/core/Singleton.h"

// Those that the game data keeps informed. Constructing an implementation puts it in place; until then the news
// is dropped.

namespace tallowby::game {

/// The analytics of the player's progress.
class IProgressObserver : public Singleton<IProgressObserver> {
public:
    virtual ~IProgressObserver() = default;

    /// `delta` is negative.
    virtual void OnLivesSpent(int delta) = 0;
    /// By the timer, while the game runs.
    virtual void OnLivesRefilled(int gained) = 0;
    /// The price has been paid, and the drop not yet granted.
    virtual void OnQuestCompleted(const QuestLibItem& quest) = 0;
    virtual void OnChapterCompleted(const QuestChapterLibItem& chapter) = 0;
};

/// The game's audio, which must follow the switches before anyone else hears of them.
class ISoundSwitchObserver : public Singleton<ISoundSwitchObserver> {
public:
    virtual ~ISoundSwitchObserver() = default;

    virtual void OnSoundStateChanged(bool soundsEnabled, bool musicEnabled) = 0;
};

/// The developer HUD.
class IDeveloperObserver : public Singleton<IDeveloperObserver> {
public:
    virtual ~IDeveloperObserver() = default;

    /// The server knows this player as a developer, so the HUD should show.
    virtual void OnAdminAuthorized() = 0;
    /// For the console's information line.
    virtual void OnLibraryInfoChanged(const std::string& title, const std::string& description) = 0;
};

} // namespace tallowby::game
