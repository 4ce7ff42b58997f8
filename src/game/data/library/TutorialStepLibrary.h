#pragma once

#include <string>
#include <string_view>

#include "game/data/library/LibraryFwd.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// What may start a tutorial step.
enum class TutorialTrigger {
    None = 0,
    TutorialStepFinished = 1, ///< The parameter is the id of the step before.
    IslandMainScreenPageEntered = 2,
    Match3UsualLevelStarted = 3,
    Match3UsualLevelFinished = 4,
    MetaLevelStarted = 5,
    M3StartLevelWindowOpened = 7,
};

/// What a tutorial step points at.
enum class TutorialObject {
    None = 0,
    PlayButton = 1,
    QuestButton = 2,
    QuestBuyButton = 3,
    Avatar = 4,
    EditProfileNameField = 5,
    EditProfileAvatarsList = 6,
    EditProfileSaveButton = 7,
    MetaLevelIslandRect = 8,
    AttackIslandBottom = 9,
    MetaLevelTargetItems = 10,
    TreasureSearchKeys = 11,
    StartBoostsRect = 14,
    ShovelBoostButton = 15,
    SaberBoostButton = 16,
    AnchorBoostButton = 17,
    Match3Step = 10000, ///< Never stored: it stands for every step in `m3Mode`.
};

struct TutorialStepLibItem : library::BaseLibItem {
    enum class VAlign { Top, Bottom, Center, AboveCenter, UnderCenter };

    struct Trigger {
        TutorialTrigger typeId = TutorialTrigger::None;
        std::string params;
    } trigger;
    bool m3Mode = false;       ///< The step belongs to a level's own tutorial.
    bool actionMode = false;   ///< The step waits for the player to act on its target.
    bool hiderEnabled = false; ///< The screen is dimmed around the target.
    struct Bubble {
        std::string text;
        struct VLayout {
            VAlign vAlign = VAlign::Top;
            struct Padding {
                int x = 0;
                int y = 0;
            } padding;
        } vLayout;
    } bubble;
    struct Target {
        TutorialObject typeId = TutorialObject::None;
        std::string params;
    } object;

    void Map(JsonMapper& json);
};

class TutorialStepLibrary final : public library::BaseItemListLibrary<TutorialStepLibrary, TutorialStepLibItem> {
public:
    TutorialStepLibrary() : BaseItemListLibrary("tutorialStep") {}

    Item FindItemByTrigger(TutorialTrigger type, std::string_view params) const;
    /// `initial` and the steps that follow from it, one after another. Throws on a cycle.
    Items EnumerateChainedItems(Item initial) const;
    /// The step that begins the chain of `step`. Throws on a cycle or a broken link.
    Item GetChainInitialStep(Item step) const;
};

} // namespace tallowby::game
