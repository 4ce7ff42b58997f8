#pragma once

#include <vector>

#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game {

/// The player's way through the chapters of quests.
class QuestController final : public PlayerSubcontroller {
public:
    using Quests = std::vector<LibPtr<QuestLibItem>>;

    static constexpr size_t MAX_ACTIVE_QUESTS = 3;

    struct CompletionData {
        bool isChapterComplete = false;
        int questsDoneCount = 0; ///< Quests of the chapter that were done before this one.
        LibPtr<QuestLibItem> quest;
        LibPtr<QuestChapterLibItem> chapter;
    };

    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override;

    /// Null only when the library allows no chapter.
    const LibPtr<QuestChapterLibItem>& CurrentChapter() const { return _currentChapter; }
    /// The quests on offer: the first few open ones whose requirements are done.
    const Quests& ActiveQuests() const { return _activeQuests; }
    int CurrentChapterQuestsDoneCount() const;
    const CompletionData& LastCompletionData() const { return _lastCompletion; }
    /// Whether the last chapter is completed.
    bool IsOnCap() const;

    bool IsQuestCompleted(int questId) const;
    bool IsChapterCompleted(int chapterId) const { return GetChapter(chapterId) != nullptr; }
    /// Null unless the chapter is completed.
    const QuestChapterData* GetChapter(int chapterId) const { return FindChapter(chapterId); }

    /// Charges the price, grants the rewards and, after a chapter's last quest, opens the next chapter. The caller
    /// checks that the player can pay, and raises the decor's grade. Throws unless the quest is open.
    void AddCompletedQuest(LibPtr<QuestLibItem> quest);

    bool IsChapterPetAnimationShown(int chapterId) const;
    /// Throws unless the chapter is completed.
    void SetChapterPetAnimationShown(int chapterId);

    /// For developers: rewrites the record so that all that comes before the quest is done. Needs a restart.
    void FillCompletedQuestList(const QuestLibItem& quest);

    Event<> onQuestCompleted;

private:
    QuestChapterData* FindChapter(int chapterId) const;
    void RestoreChapter();
    void PrepareChapter(int order);
    void EnterChapter(LibPtr<QuestChapterLibItem> chapter);
    void RegisterLocation(int locationId);
    void RecordChapterCompleted(int chapterId);
    void RebuildQuests();
    void CompleteWithDecors(const Quests& quests, int locationId);

    QuestData* _data = nullptr;
    LibPtr<QuestChapterLibItem> _currentChapter;
    Quests _currentQuests;
    Quests _activeQuests;
    CompletionData _lastCompletion;
};

} // namespace tallowby::game
