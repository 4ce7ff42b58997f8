/*
 * Leads the player through chapters in order of priority. The record's completed quests and
 * chapter entries are the lasting state, and RebuildQuests derives the open and active lists from
 * them after the chapter or the completed quests change. Init has to run first, because _data
 * points into the record it receives. Completing a quest charges its price, records it, may enter
 * the next chapter, grants the drops and then tells the listeners.
 */
#include "game/data/player/QuestController.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/data/common/Entries.h"
#include "game/data/common/Saturating.h"
#include "game/data/hosts/Observers.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/DropController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"

namespace tallowby::game {
namespace {

// Chapters are looked up by priority plus one, so priorities have to run without gaps up to
// lastChapter, or PrepareChapter throws.
int NextOrder(const QuestChapterLibItem& chapter) {
    return SaturatingAdd(chapter.priority, 1);
}

/// Lists each quest once, which also cuts cycles.
void CollectRequirements(const QuestLibItem& quest, int targetId, QuestController::Quests& collected) {
    // Adds one level of requirements before going deeper. If the target needs 4 and 3, and 4 needs
    // 3 as well, the result is 4, 3. The target is left out even when a cycle leads back to it, so
    // it stays open.
    QuestController::Quests added;
    for (const auto& required : quest.Requirements()) {
        if (required->id != targetId && std::ranges::count(collected, required) == 0) {
            collected.push_back(required);
            added.push_back(required);
        }
    }
    for (const auto& required : added)
        CollectRequirements(*required, targetId, collected);
}

} // namespace

void QuestController::Init(PlayerData& record) {
    _data = &record.quests;
    // The chapter comes first, because RebuildQuests takes its quests from it. Restoring may also
    // change the stored chapter id, hence the notice at the end.
    RestoreChapter();
    RebuildQuests();
    DispatchInternalDataChanged();
}

void QuestController::RestoreChapter() {
    const auto& library = QuestChapterLibrary::Instance();
    // Ids below 1 stand for no stored chapter. An id that the library does not find leads to the
    // same search.
    auto chapter = _data->currentChapterId >= 1 ? library.GetItem(_data->currentChapterId) : nullptr;
    if (!chapter) {
        // The first chapter that is not completed, or else the last one that may be played.
        for (const auto& candidate : library.EnumerateOrderedItems()) {
            if (candidate->priority > ControlLibrary::Client().lastChapter)
                break;
            // Assigned before the test, so that when all playable chapters are completed the last
            // of them remains.
            chapter = candidate;
            if (!IsChapterCompleted(chapter->id))
                break;
        }
    }
    if (!chapter) {
        // Leaves the chapter null if lastChapter is below 1, and otherwise throws if there is no
        // chapter of order 1.
        PrepareChapter(1);
        return;
    }
    EnterChapter(chapter);
    // Lets a player who had finished everything go on once more chapters are allowed: with chapter
    // 5 completed and lastChapter raised from 5 to 6, the next Init enters 6. Below the new limit
    // nothing moves and 5 stays current.
    if (IsChapterCompleted(chapter->id))
        PrepareChapter(NextOrder(*chapter));
}

void QuestController::PrepareChapter(int order) {
    if (order > ControlLibrary::Client().lastChapter)
        return;
    auto chapter = QuestChapterLibrary::Instance().GetItemByOrder(order);
    if (!chapter) {
        throw std::runtime_error(fmt::format(
            "Can't find next chapter with order {}. Seems like 'client.lastChapter' control is wrong.", order));
    }
    EnterChapter(std::move(chapter));
}

void QuestController::EnterChapter(LibPtr<QuestChapterLibItem> chapter) {
    _currentChapter = std::move(chapter);
    _data->currentChapterId = _currentChapter->id;
    RegisterLocation(_currentChapter->location);
}

void QuestController::RegisterLocation(int locationId) {
    _player.Decor().InitLocation(locationId, DecorLibrary::Instance().GetItemsByLocationId(locationId));
}

void QuestController::RebuildQuests() {
    // Works on a copy of the chapter's list, so the erasing below leaves the library's own list
    // whole.
    _currentQuests = _currentChapter ? _currentChapter->Quest() : Quests();
    std::erase_if(_currentQuests, [&](const auto& quest) { return IsQuestCompleted(quest->id); });

    _activeQuests.clear();
    // A quest without requirements qualifies at once. The chapter's own order decides which three
    // are offered when more qualify.
    const auto isCompleted = [&](const auto& required) { return IsQuestCompleted(required->id); };
    for (const auto& quest : _currentQuests)
        if (_activeQuests.size() < MAX_ACTIVE_QUESTS && std::ranges::all_of(quest->Requirements(), isCompleted))
            _activeQuests.push_back(quest);
}

int QuestController::CurrentChapterQuestsDoneCount() const {
    // Counts by difference: a chapter of 8 quests with 3 still open gives 5.
    return _currentChapter ? static_cast<int>(_currentChapter->Quest().size() - _currentQuests.size()) : 0;
}

bool QuestController::IsOnCap() const {
    return _currentChapter && IsChapterCompleted(_currentChapter->id) &&
           _currentChapter->priority == ControlLibrary::Client().lastChapter;
}

void QuestController::AddCompletedQuest(LibPtr<QuestLibItem> quest) {
    if (std::ranges::count(_currentQuests, quest) == 0)
        throw std::invalid_argument(fmt::format("Quest id {} is not in current quests collection", quest->id));
    // Taken before the lists shrink and the chapter changes. For the last open quest of a chapter
    // of 5 it holds true and 4, and it keeps the finished chapter after _currentChapter has moved
    // on.
    const CompletionData completion{_currentQuests.size() == 1, CurrentChapterQuestsDoneCount(), quest,
                                    _currentChapter};

    _data->completedQuests.push_back(quest->id);
    std::erase(_activeQuests, quest);
    std::erase(_currentQuests, quest);
    const CurrencyItem& price = quest->Price().Currency();
    _player.Money().ChangeData(price.CurrencyId(), SaturatingMultiply(price.Count(), -1));
    auto* observer = IProgressObserver::TryInstance();
    if (observer)
        observer->OnQuestCompleted(*quest);

    Drop reward = quest->Drop();
    if (completion.isChapterComplete) {
        // Recorded before the next chapter is prepared. If lastChapter forbids a next one, the
        // finished chapter stays current and IsOnCap becomes true.
        RecordChapterCompleted(completion.chapter->id);
        reward += completion.chapter->Drop();
        if (observer)
            observer->OnChapterCompleted(*completion.chapter);
        PrepareChapter(NextOrder(*completion.chapter));
    }
    _player.Drop().ApplyDrop(reward);

    // Runs after the chapter change, and also opens quests that were waiting for this one.
    RebuildQuests();
    DispatchInternalDataChanged();
    // Set before onQuestCompleted so that its listeners can read it; listeners to
    // onInternalDataChanged still see the previous completion.
    _lastCompletion = completion;
    onQuestCompleted.Invoke();
}

bool QuestController::IsChapterPetAnimationShown(int chapterId) const {
    const QuestChapterData* chapter = GetChapter(chapterId);
    return chapter && chapter->isPetAnimationShown;
}

void QuestController::SetChapterPetAnimationShown(int chapterId) {
    QuestChapterData* chapter = FindChapter(chapterId);
    if (!chapter)
        throw std::invalid_argument(fmt::format("Exception: there is no quest chapter with id {}", chapterId));
    chapter->isPetAnimationShown = true;
    DispatchInternalDataChanged();
}

void QuestController::FillCompletedQuestList(const QuestLibItem& quest) {
    const auto& library = QuestChapterLibrary::Instance();
    const auto target = library.GetItemByQuest(quest);

    // Both parts are emptied first, since the loops below append to them. The controller's own
    // chapter and quest lists are not refreshed here.
    _player.GetData().locations.clear();
    *_data = {.currentChapterId = target->id};
    for (const auto& chapter : library.EnumerateOrderedItems()) {
        if (chapter == target)
            break;
        // Chapters before the target are completed in full; in the target's chapter just the
        // quest's collected requirements are.
        RecordChapterCompleted(chapter->id);
        CompleteWithDecors(chapter->Quest(), chapter->location);
    }
    Quests required;
    CollectRequirements(quest, quest.id, required);
    CompleteWithDecors(required, target->location);
}

void QuestController::CompleteWithDecors(const Quests& quests, int locationId) {
    DecorController& decors = _player.Decor();
    RegisterLocation(locationId);
    decors.SetLocationVisited(locationId);
    for (const auto& quest : quests) {
        _data->completedQuests.push_back(quest->id);
        const auto decor = quest->Decor();
        if (!decor)
            continue;
        const auto* entry = decors.GetDecor(locationId, *decor);
        // Raises a grade but does not lower one: quests of grade 2 and then 1 on the same decor
        // leave it at 2.
        if (!entry || entry->grade < quest->grade)
            decors.SetGrade(locationId, *decor, quest->grade);
    }
}

// The result points into the record, so do not hold it while chapter entries are being added.
QuestChapterData* QuestController::FindChapter(int chapterId) const {
    return FindEntry(_data->questChapters, chapterId, &QuestChapterData::id);
}

bool QuestController::IsQuestCompleted(int questId) const {
    return std::ranges::count(_data->completedQuests, questId) > 0;
}

void QuestController::RecordChapterCompleted(int chapterId) {
    // An entry's presence is itself the mark of completion. The guard avoids a second entry, which
    // would start with its animation flag unset.
    if (!IsChapterCompleted(chapterId))
        _data->questChapters.push_back({chapterId});
}

} // namespace tallowby::game
