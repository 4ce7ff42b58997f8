/*
 * Builds and clears the variants that make up a decor, and gives other classes its bundles,
 * clickable parts and materials. `Init` must come first, since variants are instantiated from the
 * decors bundle that it stores; after `Unload` the factory accessors throw. `InstantiateVars` and
 * `DestroyVars` both turn a grade into variant numbers through `VarNumbers`, so a change of grade
 * can add the new variants first and remove the old ones later.
 */
#include "game/meta/island/SceneDecor.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "game/data/library/DecorLibrary.h"
#include "game/meta/island/ClickableObjectHandler.h"
#include "platform/animation/TimelineDirector.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {
namespace {

assets::IAssetFactory& Require(const assets::AssetFactoryPtr& factory) {
    if (!factory)
        throw std::logic_error("The decor belongs to no loaded location");
    return *factory;
}

/// "var_1" occurs in "Tower_var_1" and in "Tower_var_1_top", but not in "Tower_var_12".
bool NamesVariant(std::string_view name, int number) {
    const std::string tag = fmt::format("var_{}", number);
    // A rejected match does not end the search: in "var_12_var_1" the first "var_1" is followed by
    // the digit 2, while the second ends the name and counts.
    for (size_t start = name.find(tag); start != std::string_view::npos; start = name.find(tag, start + 1)) {
        const size_t end = start + tag.size();
        // The cast is needed because `isdigit` is undefined for negative values, which a plain
        // `char` can hold outside ASCII.
        if (end == name.size() || !std::isdigit(static_cast<unsigned char>(name[end])))
            return true;
    }
    return false;
}

template <class T>
std::vector<Ref<T>> ActiveBelow(const Node& node) {
    std::vector<Ref<T>> found = node.GetAllInChildren<T>();
    std::erase_if(found, [](const Ref<T>& component) { return !component->GetNode().IsActiveInHierarchy(); });
    return found;
}

} // namespace

REGISTER_COMPONENT(SceneDecor);

void SceneDecor::GradeData::Bind(Fields& fields) {
    fields.Required("varsEnabled", varsEnabled);
}

void SceneDecor::Bind(Fields& fields) {
    fields.Required("grades", grades).Required("scenePath", scenePath).Required("bundlePathPrefix", bundlePathPrefix);
    fields("director", director)("hasIdleTimeline", hasIdleTimeline)("showAttackSmoke", showAttackSmoke);
}

void SceneDecor::Init(assets::AssetFactoryPtr decorsFactory, assets::AssetFactoryPtr petsFactory) {
    _decorsFactory = std::move(decorsFactory);
    _petsFactory = std::move(petsFactory);
    _libItem = DecorLibrary::Instance().GetItemByScenePath(scenePath);
}

void SceneDecor::Unload() {
    _decorsFactory = nullptr;
    _petsFactory = nullptr;
}

assets::IAssetFactory& SceneDecor::DecorsFactory() const {
    return Require(_decorsFactory);
}

assets::IAssetFactory& SceneDecor::PetsFactory() const {
    return Require(_petsFactory);
}

// Variants that are already among the children are left as they are, so `activeOnScene` applies
// only to those made now. A bad grade throws before anything is made.
void SceneDecor::InstantiateVars(int gradeLevel, bool activeOnScene) {
    for (const int number : VarNumbers(gradeLevel)) {
        const std::string name = fmt::format("{}_var_{}", bundlePathPrefix, number);
        if (!GetNode().Find(name))
            DecorsFactory().Instantiate(name, GetNode())->SetActive(activeOnScene);
    }
    _currentGrade = gradeLevel;
}

// Children are matched by the variant tag alone, so one whose name has no tag is destroyed too.
// `_currentGrade` stays as it was.
void SceneDecor::DestroyVars(int gradeLevel) {
    const std::vector<int> kept = VarNumbers(gradeLevel);
    for (const auto& child : GetNode().Children()) {
        if (std::ranges::none_of(kept, [&](int number) { return NamesVariant(child->name, number); }))
            child->Destroy();
    }
}

std::vector<Ref<ClickableObjectHandler>> SceneDecor::FindClickableObjects() const {
    return ActiveBelow<ClickableObjectHandler>(GetNode());
}

std::vector<std::shared_ptr<Material>> SceneDecor::GetSharedMaterialsWithAO() const {
    std::vector<std::shared_ptr<Material>> materials;
    for (const Ref<Drawable>& renderer : ActiveBelow<Drawable>(GetNode())) {
        const auto isListed = [&](const auto& listed) { return listed->name == renderer->material->name; };
        // The null test must stay first, since `isListed` reads the material's name.
        if (renderer->material && std::ranges::none_of(materials, isListed))
            materials.push_back(renderer->material);
    }
    return materials;
}

// Grades and variants both count from 1: if `grades[0].varsEnabled` is {true, false, true}, grade
// 1 gives the numbers 1 and 3. Grade 0, or one above `GradeCount`, throws instead of indexing
// outside `grades`.
std::vector<int> SceneDecor::VarNumbers(int gradeLevel) const {
    if (gradeLevel < 1 || gradeLevel > GradeCount())
        throw std::out_of_range(fmt::format("The decor {} has no grade {}", scenePath, gradeLevel));
    const std::vector<bool>& enabled = grades[gradeLevel - 1].varsEnabled;
    std::vector<int> numbers;
    for (int index = 0; index < std::ssize(enabled); ++index) {
        if (enabled[index])
            numbers.push_back(index + 1);
    }
    return numbers;
}

} // namespace tallowby::game
