/*
 * Reports used memory as text, asking the device bridge anew on each call.
 */
#include "services/device/Hardware.h"

#include "platform/device/Device.h"

namespace tallowby::device {

std::string AndroidHardwareInfo::UsedRamMemory() const {
    // The shift divides by 1048576 and rounds down.
    return std::to_string(Device::Instance().UsedMemory() >> 20);
}

std::string Hardware::UsedRamMemory() {
    static const auto info = HardwareInfoFactory::Create();
    return info->UsedRamMemory();
}

} // namespace tallowby::device
