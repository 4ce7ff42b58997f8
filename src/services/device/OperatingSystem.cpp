/*
 * Static `OperatingSystem` calls go through one shared info object, which reads device facts from
 * the `Device` singleton on each call and caches none of them.
 */
#include "services/device/OperatingSystem.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/device/Device.h"

namespace tallowby::device {

std::string AndroidAdditionalSystemInfo::AdvertisingIdentifier() const {
    try {
        return Device::Instance().AdvertisingId();
    } catch (const std::exception&) {
        // Whatever derives from `std::exception` ends as an empty string, so callers need no
        // handler for it.
        return {};
    }
}

int AndroidOperatingSystemInfo::SdkVersion() const {
    return Device::Instance().Facts().apiVersion;
}

float AndroidOperatingSystemInfo::SystemVolume() const {
    return Device::Instance().SystemVolume();
}

std::string AndroidOperatingSystemInfo::ReleaseCode() const {
    return std::to_string(Device::Instance().Facts().versionCode);
}

std::string AndroidOperatingSystemInfo::Resolution() const {
    const auto [width, height] = Device::Instance().Resolution();
    return fmt::format("{}x{}", width, height);
}

std::string AndroidOperatingSystemInfo::BundleVersion() const {
    return Device::Instance().Facts().versionName;
}

const void* AndroidOperatingSystemInfo::AdditionalInfo(const std::type_info& type) const {
    // `GetAdditionalInfo` casts the returned untyped pointer to `T`, and this exact type match is
    // what keeps that cast valid.
    if (type != typeid(AndroidAdditionalSystemInfo))
        throw std::invalid_argument("Wrong type of additional info for, AndroidAdditionalSystemInfo is expected");
    return &_additionalSystemInfo;
}

const IOperatingSystemInfo& OperatingSystem::Info() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable between calls.
    static const auto info = OperatingSystemInfoFactory::Create();
    return *info;
}

} // namespace tallowby::device
