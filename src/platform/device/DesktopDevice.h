#pragma once

#include "platform/device/Device.h"

namespace tallowby::platform {

/// The Linux machine that the process runs on.
class DesktopDevice : public Device {
public:
    DesktopDevice();

    const DeviceFacts& Facts() const override { return _facts; }
    uint64_t UsedMemory() const override;
    uint64_t HeapSize() const override;
    void ReleaseUnusedMemory() override;
    /// A desktop's sound server applies its own volume behind the application's back, so this is always 1.
    float SystemVolume() const override { return 1; }
    ScreenResolution Resolution() const override;
    NetworkReachability Reachability() const override;
    std::string AdvertisingId() const override;

    std::string ClipboardText() const override;
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;

private:
    DeviceFacts _facts;
};

} // namespace tallowby::platform
