/*
 * Keeps one process-wide table from kind to loader, built on first use so that static initialisers
 * in any source file can fill it; the first registration of a kind wins.
 */
#include "platform/bundles/Asset.h"

#include <map>

namespace tallowby::platform {
namespace {

std::map<std::string_view, AssetLoader>& Loaders() {
    static std::map<std::string_view, AssetLoader> loaders;
    return loaders;
}

} // namespace

bool RegisterAssetKind(std::string_view kind, AssetLoader loader) {
    return Loaders().emplace(kind, loader).second;
}

AssetLoader FindAssetLoader(std::string_view kind) {
    const auto found = Loaders().find(kind);
    return found == Loaders().end() ? nullptr : found->second;
}

} // namespace tallowby::platform
