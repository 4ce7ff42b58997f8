#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// What stays the same about the machine and the installed application for a whole run.
struct DeviceFacts {
    std::string name;
    std::string model;
    /// "Unknown", "Handheld", "Console" or "Desktop".
    std::string type = "Unknown";
    std::string operatingSystem;
    /// "Other", "MacOSX", "Windows" or "Linux".
    std::string operatingSystemFamily = "Other";
    /// The generation of the operating system's programming interface.
    int apiVersion = 0;
    int memoryMb = 0;
    std::string processorType;
    int processorCount = 0;
    /// In English: "English", "Russian", "ChineseSimplified", ... or "Unknown".
    std::string language = "Unknown";
    /// The name under which the application is installed.
    std::string packageName;
    /// The application's version name ("1.4") and its build number, which grows with every release.
    std::string versionName;
    int versionCode = 0;
};

enum class NetworkReachability { NotReachable, CarrierDataNetwork, LocalAreaNetwork };

struct ScreenResolution {
    int width = 0;
    int height = 0;
};

/// The bridge to the machine that the game runs on.
class Device : public Singleton<Device> {
public:
    virtual ~Device() = default;

    virtual const DeviceFacts& Facts() const = 0;
    /// Bytes of this process that are in RAM.
    virtual uint64_t UsedMemory() const = 0;
    /// Bytes that this process holds on its heap.
    virtual uint64_t HeapSize() const = 0;
    /// Hands the heap's unused pages back to the system.
    virtual void ReleaseUnusedMemory() = 0;
    /// From 0 to 1.
    virtual float SystemVolume() const = 0;
    /// The display's current mode, in pixels; zero without a display.
    virtual ScreenResolution Resolution() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    /// Throws when the machine has no advertising service.
    virtual std::string AdvertisingId() const = 0;

    virtual std::string ClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    /// Hands a web or mail address to the user's own application. A refused address is logged.
    virtual void OpenUrl(const std::string& url) = 0;
};

} // namespace tallowby::platform
