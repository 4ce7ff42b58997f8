/*
 * Builds the platform services so that later ones can use earlier ones, and has the store updated
 * in the frame loop's poll phase.
 */
#include "platform/SystemServices.h"

#include "platform/async/FrameLoop.h"
#include "platform/device/DesktopDevice.h"

namespace tallowby::platform {

// Members initialise in the order of their declarations in the header, so `device` must stay above
// `folders`, and `folders` above the members that build paths from it.
SystemServices::SystemServices(FrameLoop& loop, std::filesystem::path persistentFolder,
                               std::filesystem::path shippedFolder, std::shared_ptr<Device> givenDevice)
    : device(givenDevice ? std::move(givenDevice) : std::make_shared<DesktopDevice>()),
      folders(persistentFolder.empty() ? Folders::DefaultPersistent(device->Facts().packageName) : persistentFolder,
              shippedFolder.empty() ? Folders::DefaultShipped() : shippedFolder),
      preferences(folders.persistent / "preferences.json"), bundleCache(folders.persistent / "BundleCache"),
      store(folders.persistent / "SandboxStore", device->Facts().packageName),
      _poll(loop.On(Phase::Poll).Subscribe([this] { store.Update(); })) {}

} // namespace tallowby::platform
