#pragma once

#include <map>

#include "game/level/gfx/M3ColorItemSet.h"
#include "game/level/gfx/M3GfxPools.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {
class Sprite;
}

namespace tallowby::match3 {
class LevelRound;
}

namespace tallowby::game {

using M3ColorSprites = M3ColorItemSet<std::shared_ptr<Sprite>>;
using M3ColorObjectSet = M3ColorItemSet<TemplatePtr>;

/// The templates, sprites and pools of one family of views, from the main match-3 bundle. Constructing a block loads
/// it; that happens once, when the first level loads. A missing asset throws, and the next level tries again.
class M3GfxBlock {
public:
    virtual ~M3GfxBlock() = default;

    /// Fills its pools before each level, so that nothing has to be made during play.
    virtual void Populate(const match3::LevelRound&) {}

protected:
    using Sprites = std::vector<std::shared_ptr<Sprite>>;

    static TemplatePtr GetPrefab(std::string_view name);
    static std::shared_ptr<Sprite> GetSprite(std::string_view name);
    /// Those named by `baseName` and each number of the range, both ends included.
    static Sprites GetSprites(std::string_view baseName, int firstSuffix, int lastSuffix, bool nullsAllowed = false);
    static Sprites GetAtlasSprites(std::string_view atlasName);
    // Those named by `baseName` and each colour's name.
    static M3ColorObjectSet GetColorPrefabs(const std::string& baseName);
    static M3ColorSprites GetColorSprites(const std::string& baseName);
};

/// A block that its views reach through `T::Instance()`. Its source file says `REGISTER_GFX_BLOCK(BoxMechGfx);`.
///
///     struct BoxMechGfx final : MechGfx<BoxMechGfx> {
///         ByAnimatorM3GfxAnimationPool elements{GetPrefab("Box_Element")};
///         ByActivationM3GfxAnimationPool offFx{GetPrefab("Box_OffFx"), 1.5f};
///     };
template <class T>
class MechGfx : public M3GfxBlock, public Singleton<T> {};

/// Owns one of each registered block.
class M3Gfx {
public:
    using BlockFactory = std::unique_ptr<M3GfxBlock> (*)();

    static bool RegisterBlock(std::string_view name, BlockFactory factory);

    /// Makes the blocks that do not exist yet.
    void TryInitBlocks();
    void Populate(const match3::LevelRound& levelRound);

private:
    std::map<std::string_view, std::unique_ptr<M3GfxBlock>> _blocks;
};

#define REGISTER_GFX_BLOCK(Type)                                                                                       \
    [[maybe_unused]] static const bool registeredGfxBlock##Type =                                                      \
        M3Gfx::RegisterBlock(#Type, []() -> std::unique_ptr<M3GfxBlock> { return std::make_unique<Type>(); })

} // namespace tallowby::game
