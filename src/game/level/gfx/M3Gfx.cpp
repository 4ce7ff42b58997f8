/*
 * Collects the factories of the effect blocks and builds the blocks from them. RegisterBlock runs
 * while static objects are initialised, TryInitBlocks later makes what is still absent, and
 * Populate passes the round to the blocks that exist. The getters let a block fetch its art in its
 * member initialisers.
 */
#include "game/level/gfx/M3Gfx.h"

#include <fmt/format.h>

#include "game/app/assets/GameAssetsController.h"
#include "platform/render/Sprite.h"

namespace tallowby::game {
namespace {

assets::IAssetFactory& Assets() {
    return GameAssetsController::Instance().MainM3();
}

std::map<std::string_view, M3Gfx::BlockFactory>& BlockFactories() {
    // Local to the function, because registrations run from static initialisers of other source
    // files, which may come before a global here is constructed.
    static std::map<std::string_view, M3Gfx::BlockFactory> factories;
    return factories;
}

} // namespace

TemplatePtr M3GfxBlock::GetPrefab(std::string_view name) {
    return Assets().Get<Template>(name);
}

std::shared_ptr<Sprite> M3GfxBlock::GetSprite(std::string_view name) {
    return Assets().Get<Sprite>(name);
}

M3GfxBlock::Sprites M3GfxBlock::GetSprites(std::string_view baseName, int firstSuffix, int lastSuffix,
                                           bool nullsAllowed) {
    Sprites sprites;
    for (int suffix = firstSuffix; suffix <= lastSuffix; ++suffix)
        sprites.push_back(Assets().Get<Sprite>(fmt::format("{}{}", baseName, suffix), nullsAllowed));
    return sprites;
}

M3GfxBlock::Sprites M3GfxBlock::GetAtlasSprites(std::string_view atlasName) {
    return Assets().GetWithSubAssets(atlasName);
}

M3ColorObjectSet M3GfxBlock::GetColorPrefabs(const std::string& baseName) {
    return M3ColorObjectSet([&](const std::string& color) { return GetPrefab(baseName + color); });
}

M3ColorSprites M3GfxBlock::GetColorSprites(const std::string& baseName) {
    return M3ColorSprites([&](const std::string& color) { return GetSprite(baseName + color); });
}

bool M3Gfx::RegisterBlock(std::string_view name, BlockFactory factory) {
    // A second factory under a taken name is dropped and gives false. The map keeps the view, not
    // the text, so the name must outlive it, as the macro's literal does.
    return BlockFactories().emplace(name, factory).second;
}

void M3Gfx::TryInitBlocks() {
    // A block enters the map after its constructor has succeeded, so a throw keeps the earlier
    // blocks and the next call resumes with the absent ones.
    for (const auto& [name, create] : BlockFactories())
        if (!_blocks.contains(name))
            _blocks.emplace(name, create());
}

void M3Gfx::Populate(const match3::LevelRound& levelRound) {
    for (const auto& [name, block] : _blocks)
        block->Populate(levelRound);
}

} // namespace tallowby::game
