#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "platform/scene/Component.h"
#include "services/assets/IAssetFactory.h"

namespace tallowby::platform {
class Material;
class TimelineDirector;
} // namespace tallowby::platform

namespace tallowby::game {

class ClickableObjectHandler;

/// A building or pet of an island. At each grade it consists of some of its numbered variants: the templates
/// "PREFIX_var_N" of the location's decors bundle, made as its children.
class SceneDecor final : public Component {
public:
    /// The material property that says how strong the decor's contact shadows are.
    static constexpr std::string_view MAIN_TEX_AO_PARAM = "_AO_Strength";

    struct GradeData {
        void Bind(Fields& fields);

        /// Entry i says whether variant i + 1 belongs to the grade.
        std::vector<bool> varsEnabled;
    };

    void Init(assets::AssetFactoryPtr decorsFactory, assets::AssetFactoryPtr petsFactory);
    /// Lets go of the bundles. The decor itself lingers to the end of the frame in which its location is unloaded.
    void Unload();
    bool IsLoaded() const { return _decorsFactory != nullptr; }

    /// Null when no decor of the library has this one's scene path.
    const LibPtr<DecorLibItem>& LibItem() const { return _libItem; }
    // Both throw unless it is loaded.
    assets::IAssetFactory& DecorsFactory() const;
    assets::IAssetFactory& PetsFactory() const;

    int GradeCount() const { return static_cast<int>(grades.size()); }
    /// The grade whose variants were made last.
    int CurrentGrade() const { return _currentGrade; }

    /// Makes the grade's missing variants, and leaves those of other grades. Throws for a grade that it does not have.
    void InstantiateVars(int gradeLevel, bool activeOnScene = true);
    /// Destroys every child that is not a variant of the grade.
    void DestroyVars(int gradeLevel);

    /// The active ones, in hierarchy order.
    std::vector<Ref<ClickableObjectHandler>> FindClickableObjects() const;
    /// The materials of its active renderers, one of each name.
    std::vector<std::shared_ptr<Material>> GetSharedMaterialsWithAO() const;

    void Bind(Fields& fields) override;

    std::vector<GradeData> grades;
    /// Plays its upgrade and idle timelines.
    Ref<TimelineDirector> director;
    /// Its key in the decor library.
    std::string scenePath;
    /// What the names of its assets contain.
    std::string bundlePathPrefix;
    bool hasIdleTimeline = false;
    /// Whether a cannon ball leaves smoke in its place.
    bool showAttackSmoke = false;

private:
    std::vector<int> VarNumbers(int gradeLevel) const;

    LibPtr<DecorLibItem> _libItem;
    assets::AssetFactoryPtr _decorsFactory;
    assets::AssetFactoryPtr _petsFactory;
    int _currentGrade = 0;
};

} // namespace tallowby::game
