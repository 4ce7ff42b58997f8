#pragma once

#include <vector>

#include "game/data/library/Drop.h"
#include "game/data/library/Price.h"
#include "services/library/BaseItemListLibrary.h"

namespace tallowby::game {

/// One decor upgrade that the player buys.
struct QuestLibItem : library::BaseLibItem {
    PriceBlocks price;
    int decor = 0;
    int grade = 0; ///< The grade that the quest builds.
    int order = 0;
    std::vector<int> requirements; ///< Ids of the quests that must be done first.
    DropBlocks drop;

    const game::Price& Price() const { return price.Get(); }
    const game::Drop& Drop() const { return drop.Get(); }
    LibPtr<DecorLibItem> Decor() const;
    /// Leaves out ids that name no quest.
    std::vector<LibPtr<QuestLibItem>> Requirements() const;

    void PostLoad() override;
    void Map(JsonMapper& json);
};

class QuestLibrary final : public library::BaseItemListLibrary<QuestLibrary, QuestLibItem> {
public:
    QuestLibrary() : BaseItemListLibrary("quest") {}

private:
    bool SupportsValidation() const override { return true; }
    bool TestItemIsValid(const QuestLibItem& quest, const library::BaseLibrariesData& data) const override;
};

} // namespace tallowby::game
