#pragma once

#include <filesystem>
#include <memory>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/assets/BundleLibrary.h"
#include "services/assets/LoadingStatus.h"

namespace tallowby::platform {
class Bundle;
}

namespace tallowby::assets {

class WebAssetBundleLoadingManager;

/// Opens one bundle from one source, once, and keeps it open until it is disposed.
class BaseAssetBundleLoader : public Object {
public:
    const std::string& Name() const { return _name; }
    LoadingStatus Status() const { return _status; }
    /// Null unless it has been loaded.
    Bundle* GetBundle() const { return _bundle.get(); }
    /// Why the bundle could not be had, once that has happened; empty if no reason was given. Kept past disposal.
    const std::string& Failure() const { return _failure; }

    /// A failure to get the bundle is logged and shows in `Status`; cancellation throws.
    Task<> LoadAsync(CancellationToken token);
    void Dispose();

    /// From 0 to 1.
    Event<float> onProgressChange;

protected:
    explicit BaseAssetBundleLoader(std::string name) : _name(std::move(name)) {}

    virtual Task<> PerformLoadAsync(CancellationToken token) = 0;
    /// Success with a bundle, and an error without one.
    void OnRequestComplete(std::shared_ptr<Bundle> bundle, std::string_view errorMessage = {});

private:
    std::string _name;
    LoadingStatus _status = LoadingStatus::NotLoaded;
    std::shared_ptr<Bundle> _bundle;
    std::string _failure;
    CancellationSource _lifetime;
};

/// From the shipped folder.
class LocalAssetBundleLoader : public BaseAssetBundleLoader {
public:
    LocalAssetBundleLoader(const BundleLibItem& item, const std::filesystem::path& shippedFolder)
        : LocalAssetBundleLoader(item.File().ShippedFileName(), shippedFolder / item.File().ShippedFileName()) {}

protected:
    LocalAssetBundleLoader(std::string name, std::filesystem::path path)
        : BaseAssetBundleLoader(std::move(name)), _path(std::move(path)) {}

    Task<> PerformLoadAsync(CancellationToken token) override;

    std::filesystem::path _path;
};

/// From the development folder "BundlesTemp" beside the shipped one.
class LocalTempAssetBundleLoader final : public LocalAssetBundleLoader {
public:
    LocalTempAssetBundleLoader(const BundleLibItem& item, const std::filesystem::path& shippedFolder);

private:
    Task<> PerformLoadAsync(CancellationToken token) override;
};

/// From the static content host, or the cache of what came from there.
class WebAssetBundleLoader final : public BaseAssetBundleLoader {
public:
    /// `shippedIndexFault`, if any, is why no bundle counts as shipped, for the error when the download fails too.
    WebAssetBundleLoader(std::shared_ptr<WebAssetBundleLoadingManager> manager, BundleItemPtr item,
                         std::string shippedIndexFault = {})
        : BaseAssetBundleLoader(item->File().ShippedFileName()), _manager(std::move(manager)), _item(std::move(item)),
          _shippedIndexFault(std::move(shippedIndexFault)) {}

private:
    Task<> PerformLoadAsync(CancellationToken token) override;

    std::shared_ptr<WebAssetBundleLoadingManager> _manager;
    BundleItemPtr _item;
    std::string _shippedIndexFault;
};

} // namespace tallowby::assets
