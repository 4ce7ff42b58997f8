#pragma once

#include "game/data/library/LibraryFwd.h"
#include "game/ui/journey/LocationItem.h"

namespace tallowby::game {

/// Makes and owns one location's item, and keeps it in step with the player's quests.
class LocationItemController final : public Object {
public:
    /// Throws for a location that has no chapter. The token ends the animations.
    LocationItemController(LibPtr<LocationLibItem> location, const Ref<Node>& parent, LocationItem::InitData initData,
                           CancellationToken token);
    ~LocationItemController() override;

    const LibPtr<QuestChapterLibItem>& ChapterLibItem() const { return _chapter; }
    const Ref<Node>& TrackParent() const { return _item->TrackParent(); }
    Vec3 Position() const { return _item->GetNode().Position(); }

    void Update();
    /// Shows the state as it was just before the latest chapter was completed.
    void UpdateWithLastCompletedChapter();

    Task<> PlayPassed(int total) { return _item->PlayPassed(total, _token); }
    Task<> PlayOpen();

    Event<const LibPtr<LocationLibItem>&> onClicked;

private:
    /// `done` counts only if `inProgress` is this item's chapter.
    void Show(const LibPtr<QuestChapterLibItem>& inProgress, int done);
    int QuestCount() const;

    LibPtr<LocationLibItem> _location;
    LibPtr<QuestChapterLibItem> _chapter;
    Ref<LocationItem> _item;
    CancellationToken _token;
};

} // namespace tallowby::game
