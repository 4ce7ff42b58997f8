#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"
#include "services/assets/LoadingStatus.h"

namespace tallowby::platform {
class Asset;
class Sprite;
} // namespace tallowby::platform

namespace tallowby::assets {

/// The assets of one loaded bundle. Using a factory that has not loaded or has been destroyed throws, and so does
/// asking for a missing asset unless `nullResultAllowed`. What it has handed out stays usable after its end.
class IAssetFactory : public Object {
public:
    virtual LoadingStatus Status() const = 0;

    template <class T>
    std::shared_ptr<T> Get(std::string_view name, bool nullResultAllowed = false) {
        return std::static_pointer_cast<T>(GetAsset(T::KIND, name, nullResultAllowed));
    }

    /// Loads in the next frame.
    template <class T>
    Task<std::shared_ptr<T>> GetAsync(std::string name, bool nullResultAllowed = false, CancellationToken token = {}) {
        co_await WaitForTurn(token);
        co_return Get<T>(name, nullResultAllowed);
    }

    /// The sprites of an atlas.
    virtual std::vector<std::shared_ptr<Sprite>> GetWithSubAssets(std::string_view name,
                                                                  bool nullResultAllowed = false) = 0;

    /// A copy of a template, named after it.
    Ref<Node> Instantiate(std::string_view name, const Ref<Node>& parent = {}, bool nullResultAllowed = false);

    /// The component `T` of such a copy; empty if it has none.
    template <class T>
    Ref<T> Instantiate(std::string_view name, const Ref<Node>& parent = {}, bool nullResultAllowed = false) {
        const Ref<Node> copy = Instantiate(name, parent, nullResultAllowed);
        return copy ? copy->Get<T>() : nullptr;
    }

    /// Loads every atlas and keeps it for as long as the factory lasts.
    virtual Task<> PreloadAllAtlasesAsync(CancellationToken token = {}) = 0;

private:
    virtual std::shared_ptr<Asset> GetAsset(std::string_view kind, std::string_view name, bool nullResultAllowed) = 0;
    virtual Task<> WaitForTurn(CancellationToken token) = 0;
};

using AssetFactoryPtr = std::shared_ptr<IAssetFactory>;

} // namespace tallowby::assets
