#include "game/meta/main/pages/CollectionMainScreenPage.h"

#include <algorithm>

#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"

namespace tallowby::game {
namespace {

bool HasUnseenPet(const LibPtr<QuestChapterLibItem>& chapter) {
    const QuestController& quests = Player::Instance().Quest();
    return quests.IsChapterCompleted(chapter->id) && !quests.IsChapterPetAnimationShown(chapter->id);
}

} // namespace

bool CollectionMainScreenPage::IsReminderActive() const {
    return std::ranges::any_of(QuestChapterLibrary::Instance().EnumerateOrderedItems(), HasUnseenPet);
}

} // namespace tallowby::game
