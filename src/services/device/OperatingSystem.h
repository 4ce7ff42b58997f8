#pragma once

#include <memory>
#include <string>
#include <typeinfo>

namespace tallowby::device {

class IOperatingSystemInfo {
public:
    virtual ~IOperatingSystemInfo() = default;

    virtual int SdkVersion() const = 0;
    virtual float SystemVolume() const = 0;
    virtual std::string ReleaseCode() const = 0;
    virtual std::string ExternalPlatformName() const = 0;
    virtual std::string Resolution() const = 0;
    virtual std::string GameVersion() const = 0;

    /// What only this kind of system knows. Throws unless `T` is the type that it comes in.
    template <class T>
    const T& GetAdditionalInfo() const {
        return *static_cast<const T*>(AdditionalInfo(typeid(T)));
    }

private:
    virtual const void* AdditionalInfo(const std::type_info& type) const = 0;
};

struct AndroidAdditionalSystemInfo {
    /// Empty when the advertising service is missing or refuses.
    std::string AdvertisingIdentifier() const;
};

/// Asks the platform's device bridge.
class AndroidOperatingSystemInfo final : public IOperatingSystemInfo {
public:
    int SdkVersion() const override;
    float SystemVolume() const override;
    std::string ReleaseCode() const override;
    std::string ExternalPlatformName() const override { return "and"; }
    std::string Resolution() const override;
    std::string GameVersion() const override { return BundleVersion() + "." + ReleaseCode(); }
    std::string BundleVersion() const;

private:
    const void* AdditionalInfo(const std::type_info& type) const override;

    AndroidAdditionalSystemInfo _additionalSystemInfo;
};

struct OperatingSystemInfoFactory {
    static std::unique_ptr<IOperatingSystemInfo> Create() { return std::make_unique<AndroidOperatingSystemInfo>(); }
};

class OperatingSystem {
public:
    static int SdkVersion() { return Info().SdkVersion(); }
    /// From 0 to 1.
    static float SystemVolume() { return Info().SystemVolume(); }
    /// The application's version code in decimal.
    static std::string ReleaseCode() { return Info().ReleaseCode(); }
    /// The platform as the server knows it.
    static std::string ExternalPlatformName() { return Info().ExternalPlatformName(); }
    /// As in "1080x2560".
    static std::string Resolution() { return Info().Resolution(); }
    /// The version name and the version code, as in "1.4.57".
    static std::string GameVersion() { return Info().GameVersion(); }

    template <class T>
    static const T& GetAdditionalInfo() {
        return Info().GetAdditionalInfo<T>();
    }

private:
    static const IOperatingSystemInfo& Info();
};

} // namespace tallowby::device
