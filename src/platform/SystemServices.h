#pragma once

#include <memory>

#include "platform/bundles/BundleCache.h"
#include "platform/device/CrashReport.h"
#include "platform/device/Device.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "platform/net/HttpClient.h"
#include "platform/net/OnlineWatcher.h"
#include "platform/store/SandboxStore.h"

namespace tallowby::platform {

class FrameLoop;

/// Owns the platform's ties to disk, network and machine. Each is also reached through its own `Instance()`.
class SystemServices {
public:
    /// An empty folder stands for the default one. Without `givenDevice`, the device is this desktop.
    SystemServices(FrameLoop& loop, std::filesystem::path persistentFolder, std::filesystem::path shippedFolder,
                   std::shared_ptr<Device> givenDevice = {});

    std::shared_ptr<Device> device;
    CrashReport crashReport;
    Folders folders;
    Preferences preferences;
    HttpClient http;
    OnlineWatcher onlineWatcher;
    BundleCache bundleCache;
    SandboxStore store;

private:
    Subscription _poll;
};

} // namespace tallowby::platform
