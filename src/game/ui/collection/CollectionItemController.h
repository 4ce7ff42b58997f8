#pragma once

#include "game/data/library/LibraryFwd.h"
#include "game/ui/collection/CollectionItem.h"

namespace tallowby::game {

/// Makes and owns one chapter's card, and keeps it in step with the player's quests. Make it with `make_shared`.
class CollectionItemController final : public Object {
public:
    /// The token ends the opening.
    CollectionItemController(LibPtr<QuestChapterLibItem> chapter, const Ref<Node>& parent,
                             const CollectionItem::InitData& initData, CancellationToken token);
    ~CollectionItemController() override;

    const LibPtr<QuestChapterLibItem>& ChapterLibItem() const { return _chapter; }
    Vec3 Position() const { return _item->GetNode().Position(); }

    /// A newly won pet stays locked for `PlayOpen`, unless `ignoreAnimation` gives up its opening for good.
    void Update(bool ignoreAnimation);
    /// Counts as shown from its start, even if it is interrupted.
    Task<> PlayOpen();

    Event<const LibPtr<QuestChapterLibItem>&> onClicked;

private:
    LibPtr<QuestChapterLibItem> _chapter;
    std::shared_ptr<assets::IAssetFactory> _petPreviewsFactory;
    Ref<CollectionItem> _item;
    CancellationToken _token;
};

} // namespace tallowby::game
