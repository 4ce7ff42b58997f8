/*
 * Resolves what a quest refers to and checks its decor and grade. Lookups at run time go through
 * the library instances, while validation reads the data handed to it.
 */
#include "game/data/library/QuestLibrary.h"

#include <fmt/format.h>

#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LibrariesData.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

LibPtr<DecorLibItem> QuestLibItem::Decor() const {
    return DecorLibrary::Instance().GetItem(decor);
}

std::vector<LibPtr<QuestLibItem>> QuestLibItem::Requirements() const {
    std::vector<LibPtr<QuestLibItem>> quests;
    // The result keeps the stored order and may be shorter than `requirements`.
    for (const int questId : requirements)
        if (auto quest = QuestLibrary::Instance().GetItem(questId))
            quests.push_back(std::move(quest));
    return quests;
}

void QuestLibItem::PostLoad() {
    // The results are dropped; `Price()` and `Drop()` read the same two holders later.
    price.Get();
    drop.Get();
}

void QuestLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("price", price.blocks)("decor", decor)("grade", grade)("order", order);
    json("requirements", requirements)("drop", drop.blocks);
}

bool QuestLibrary::TestItemIsValid(const QuestLibItem& quest, const library::BaseLibrariesData& data) const {
    // Searches the set under validation and not `DecorLibrary::Instance()`. The cast is to a
    // reference, so data of another type throws `std::bad_cast`.
    const auto decor = FindById(dynamic_cast<const LibrariesData&>(data).decor, quest.decor);
    std::string fault;
    // Must precede the grade tests, since the last one reads `decor->grades`. For a decor with 3
    // grades, a quest may have grade 1, 2 or 3, while 0 and 4 are faults.
    if (quest.decor == 0 || !decor)
        fault = "decor is null";
    else if (quest.grade <= 0)
        fault = "grade can't be null or negative";
    else if (quest.grade > decor->grades)
        fault = fmt::format("grade level overflows maximum level for decor id {}", decor->id);
    else
        return true;
    Debug::LogError("Quest id {} - {}", quest.id, fault);
    return false;
}

} // namespace tallowby::game
