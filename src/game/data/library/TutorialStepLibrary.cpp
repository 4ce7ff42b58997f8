/*
 * Follows chains of tutorial steps in both directions. A step names its predecessor by putting
 * that step's id, as text, into its trigger, so going forward is a search by trigger and going
 * back is a lookup by id. Both walks count their links to end on a cycle.
 */
#include "game/data/library/TutorialStepLibrary.h"

#include "game/data/common/Text.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

constexpr int MAX_CHAIN_LINKS = 1000;

// Cycles are found by length and not by remembering steps: the 1001st link throws, which also
// limits an honest chain to 1000 links.
void CountLink(int& links) {
    if (++links > MAX_CHAIN_LINKS)
        throw std::runtime_error("cyclic step triggering detected!");
}

} // namespace

void TutorialStepLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("trigger.typeId", trigger.typeId)("trigger.params", trigger.params);
    json("m3Mode", m3Mode)("actionMode", actionMode)("hiderEnabled", hiderEnabled);
    json("bubble.text", bubble.text)("bubble.vLayout.vAlign", bubble.vLayout.vAlign);
    json("bubble.vLayout.padding.x", bubble.vLayout.padding.x)("bubble.vLayout.padding.y", bubble.vLayout.padding.y);
    json("object.typeId", object.typeId)("object.params", object.params);
}

TutorialStepLibrary::Item TutorialStepLibrary::FindItemByTrigger(TutorialTrigger type, std::string_view params) const {
    return FindItem([&](const auto& step) { return step.trigger.typeId == type && step.trigger.params == params; });
}

TutorialStepLibrary::Items TutorialStepLibrary::EnumerateChainedItems(Item initial) const {
    Items chain{std::move(initial)};
    int links = 0;
    // `initial` must not be null, as its id is read here. If step 6 has the parameter "5" and step
    // 7 has "6", starting from 5 gives 5, 6, 7. The match is on exact text, so "05" would not
    // follow step 5.
    while (Item next = FindItemByTrigger(TutorialTrigger::TutorialStepFinished, std::to_string(chain.back()->id))) {
        CountLink(links);
        chain.push_back(std::move(next));
    }
    return chain;
}

TutorialStepLibrary::Item TutorialStepLibrary::GetChainInitialStep(Item step) const {
    int links = 0;
    while (step->trigger.typeId == TutorialTrigger::TutorialStepFinished) {
        CountLink(links);
        const std::optional<int> previousId = ParseInt(step->trigger.params);
        // A parameter that is no number and an id that is unknown both end as null, which must
        // throw before the loop condition reads `step` again.
        step = previousId ? GetItem(*previousId) : nullptr;
        if (!step)
            throw std::runtime_error("unexpected error!");
    }
    return step;
}

} // namespace tallowby::game
