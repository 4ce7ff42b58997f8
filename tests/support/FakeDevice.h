/*
 * Stands in for the real device with fixed answers, so that a test gives the same result on every
 * machine. Code under test reaches it through the Device interface, while the test uses the public
 * fields to change the facts or to see what was copied and opened.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace tallowby::test {

/// The same device on every machine, which keeps what it is asked to copy or open.
class FakeDevice final : public Device {
public:
    // Returns a reference to the public field, so a change that a test makes to it shows at once.
    const DeviceFacts& Facts() const override { return facts; }
    // 200 MiB in bytes: 200 << 20 is 209715200.
    uint64_t UsedMemory() const override { return 200 << 20; }
    uint64_t HeapSize() const override { return 50 << 20; }
    void ReleaseUnusedMemory() override {}
    float SystemVolume() const override { return 0.5f; }
    ScreenResolution Resolution() const override { return {1080, 2560}; }
    NetworkReachability Reachability() const override { return NetworkReachability::LocalAreaNetwork; }
    std::string AdvertisingId() const override { return "test-advertising-id"; }
    std::string ClipboardText() const override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }

    DeviceFacts facts{.name = "test-device",
                      .model = "Test Model",
                      .type = "Handheld",
                      .operatingSystem = "Test OS 13",
                      .apiVersion = 33,
                      .memoryMb = 4096,
                      .processorType = "Test CPU",
                      .processorCount = 8,
                      .language = "English",
                      .packageName = "corvetta",
                      .versionName = "1.4",
                      .versionCode = 57};
    std::string clipboard;
    // Grows in the order of the calls and keeps repeats.
    std::vector<std::string> openedUrls;
};

} // namespace tallowby::test
