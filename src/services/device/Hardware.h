#pragma once

#include <memory>
#include <string>

namespace tallowby::device {

class IHardwareInfo {
public:
    virtual ~IHardwareInfo() = default;
    virtual std::string UsedRamMemory() const = 0;
};

/// Asks the platform's device bridge.
class AndroidHardwareInfo final : public IHardwareInfo {
public:
    std::string UsedRamMemory() const override;
};

struct HardwareInfoFactory {
    static std::unique_ptr<IHardwareInfo> Create() { return std::make_unique<AndroidHardwareInfo>(); }
};

struct Hardware {
    /// Megabytes in use, as in "214"; whoever shows it adds the unit.
    static std::string UsedRamMemory();
};

} // namespace tallowby::device
