#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace tallowby {
class JsonMapper;
}

namespace tallowby::configuration {

/// Hosts are written without a scheme, and may be followed by a path.
struct ServerData {
    /// The preference in which the developer tools choose another host.
    static constexpr const char* DEBUG_HOST_KEY = "DEBUG_HOST";

    std::string currentHostUrl;
    std::string devHostUrl;
    std::string productionHostUrl;
    /// Static content lies below this host and the project's name, unless the server names another place.
    std::string staticHost;
    /// With the project's name in front, the host for requests while no other is known.
    std::string defaultApiDomain;
    /// Signs every request.
    std::string key;
    /// A PEM file to trust besides the system's authorities; a relative path starts at the persistent folder.
    std::string trustedCertificate;

    /// The developer's choice of host; empty without one.
    static std::string DebugHostUrl();
    /// The host to talk to.
    std::string GetHostUrl() const;
    bool IsDevServer(std::string_view hostUrl) const { return hostUrl == devHostUrl; }
    bool IsValid(std::string_view hostUrl) const;

    void Map(JsonMapper& json);
};

/// A "libver" names a version of the game library. The production library's is empty, and shown as "production".
/// All rules but `GetLibverForShow` throw for an absent version.
struct LibraryData {
    using Libver = std::optional<std::string_view>;

    static constexpr std::string_view PRODUCTION_LIBVER = "";
    static constexpr std::string_view TRY_LIBVER = "try";
    static constexpr std::string_view PRODUCTION_LIBVER_FOR_SHOW = "production";

    std::string embeddedLibver;
    std::string mainLibver;
    std::string assetVariant;

    static std::string GetLibverForShow(Libver libver);
    static std::string GetLibverForData(Libver libver);
    static bool AreLibversEqual(Libver a, Libver b) { return GetLibverForData(a) == GetLibverForData(b); }
    static bool IsProductionLibver(Libver libver) { return AreLibversEqual(libver, PRODUCTION_LIBVER); }
    static bool IsTryLibver(Libver libver) { return AreLibversEqual(libver, TRY_LIBVER); }
    bool IsEmbeddedLibver(Libver libver) const { return AreLibversEqual(libver, embeddedLibver); }
    bool IsMainLibver(Libver libver) const { return AreLibversEqual(libver, mainLibver); }

    void Map(JsonMapper& json);
};

struct AdsData {
    struct Platform {
        std::string guid;
        std::string name;
        int networkFlags = 0;
        Event<> onApply;
        Event<> onRemove;

        void DispatchApply() { onApply.Invoke(); }
        void DispatchRemove() { onRemove.Invoke(); }
        void Map(JsonMapper& json);
    };

    std::vector<std::shared_ptr<Platform>> platforms;
};

/// What the player's record is enciphered with. A record can be read only under the values that wrote it.
struct StorageData {
    /// The key is derived once a start, and a million rounds take about a second.
    static constexpr int MIN_ITERATIONS = 1;
    static constexpr int MAX_ITERATIONS = 1'000'000;

    std::string password;
    /// In hexadecimal digits.
    std::string salt;
    int iterations = 0;

    /// Throws when `salt` is not hexadecimal.
    std::string SaltBytes() const;
    void Map(JsonMapper& json);
};

/// Where support mail goes, and under which subject.
struct SupportData {
    std::string email;
    std::string title;
};

/// The settings that are shipped with the game.
struct ConfigurationData {
    static constexpr const char* FILE_NAME = "GameConfiguration";

    std::string projectName;
    ServerData server;
    LibraryData library;
    AdsData ads;
    StorageData storage;
    SupportData support;
    std::string privacyPolicyUrl;

    /// Loaded on first use; throws when the resource is missing or broken.
    static const ConfigurationData& Instance();
    /// Reads settings from JSON. Throws, naming the key, for a value of another type or one that cannot be used.
    static ConfigurationData Parse(std::string_view json);
    /// Puts other settings in place of the shipped ones. With none, the next use loads those anew.
    static void Replace(std::optional<ConfigurationData> data);

    void Map(JsonMapper& json);
};

} // namespace tallowby::configuration
