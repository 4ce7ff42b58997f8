#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

class DataReader;

/// Something loaded from a bundle by kind and name. Assets are shared-owned and outlive their bundle.
///
/// A kind of asset declares
///
///     static constexpr std::string_view KIND = "sprite";
///     static std::shared_ptr<Sprite> Load(const DataReader& data);
///
/// and has `REGISTER_ASSET(Sprite);` in its source file.
class Asset {
public:
    virtual ~Asset() = default;

    std::string name;
};

using AssetLoader = std::shared_ptr<Asset> (*)(const DataReader&);

bool RegisterAssetKind(std::string_view kind, AssetLoader loader);
/// Null for an unknown kind.
AssetLoader FindAssetLoader(std::string_view kind);

#define REGISTER_ASSET(Type)                                                                                           \
    [[maybe_unused]] static const bool registeredAsset##Type = ::tallowby::platform::RegisterAssetKind(                \
        Type::KIND, [](const ::tallowby::platform::DataReader& data) -> std::shared_ptr<::tallowby::platform::Asset> { \
            return Type::Load(data);                                                                                   \
        })

} // namespace tallowby::platform
