#include "services/configuration/ConfigurationData.h"

#include <stdexcept>
#include <variant>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/files/Codecs.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::configuration {
namespace {

std::optional<ConfigurationData> current;

/// The shipped configuration, or why it cannot be had.
std::variant<ConfigurationData, std::string> Load() {
    const auto file = Folders::Instance().shipped / "resources" / (std::string(ConfigurationData::FILE_NAME) + ".json");
    const auto text = Folders::Instance().ReadResource(ConfigurationData::FILE_NAME);
    if (!text)
        return fmt::format("the shipped {} is missing or unreadable", file.string());
    try {
        return ConfigurationData::Parse(*text);
    } catch (const std::exception& error) {
        const std::string reason = fmt::format("the shipped {}: {}", file.string(), error.what());
        Log::Error("{}", reason);
        return reason;
    }
}

} // namespace

std::string ServerData::DebugHostUrl() {
    return Preferences::Instance().GetString(DEBUG_HOST_KEY);
}

std::string ServerData::GetHostUrl() const {
    const std::string debugHost = DebugHostUrl();
    return debugHost.empty() ? currentHostUrl : debugHost;
}

bool ServerData::IsValid(std::string_view hostUrl) const {
    return !hostUrl.empty() && (hostUrl == productionHostUrl || hostUrl == devHostUrl);
}

void ServerData::Map(JsonMapper& json) {
    json("currentHostUrl", currentHostUrl)("devHostUrl", devHostUrl)("productionHostUrl", productionHostUrl);
    json("staticHost", staticHost)("defaultApiDomain", defaultApiDomain);
    json("key", key)("trustedCertificate", trustedCertificate);
}

std::string LibraryData::GetLibverForShow(Libver libver) {
    return std::string(libver == PRODUCTION_LIBVER ? PRODUCTION_LIBVER_FOR_SHOW : libver.value_or("null"));
}

std::string LibraryData::GetLibverForData(Libver libver) {
    if (!libver)
        throw std::invalid_argument("invalid libver");
    return std::string(libver == PRODUCTION_LIBVER_FOR_SHOW ? PRODUCTION_LIBVER : *libver);
}

void LibraryData::Map(JsonMapper& json) {
    json("embeddedLibver", embeddedLibver)("mainLibver", mainLibver)("assetVariant", assetVariant);
}

void AdsData::Platform::Map(JsonMapper& json) {
    json("guid", guid)("name", name)("networkFlags", networkFlags);
}

std::string StorageData::SaltBytes() const {
    const auto bytes = FromHex(salt);
    return bytes ? *bytes : throw std::invalid_argument("The storage salt is not hexadecimal");
}

void StorageData::Map(JsonMapper& json) {
    json("password", password)("salt", salt)("iterations", iterations);
}

const ConfigurationData& ConfigurationData::Instance() {
    if (!current) {
        auto loaded = Load();
        if (const auto* reason = std::get_if<std::string>(&loaded))
            throw std::runtime_error(fmt::format("Can't load game configuration asset: {}", *reason));
        current = std::move(std::get<ConfigurationData>(loaded));
    }
    return *current;
}

ConfigurationData ConfigurationData::Parse(std::string_view json) {
    auto data = JsonMapper::Parse<ConfigurationData>(json);
    // Too few rounds fail the derivation of the key, and too many hold the start for as long as they take.
    if (const int iterations = data.storage.iterations;
        iterations < StorageData::MIN_ITERATIONS || iterations > StorageData::MAX_ITERATIONS)
        throw std::runtime_error(fmt::format("storage: iterations: expected a whole number from {} to {}, found {}",
                                             StorageData::MIN_ITERATIONS, StorageData::MAX_ITERATIONS, iterations));
    return data;
}

void ConfigurationData::Replace(std::optional<ConfigurationData> data) {
    current = std::move(data);
}

void ConfigurationData::Map(JsonMapper& json) {
    json("projectName", projectName)("server", server)("library", library)("ads.platforms", ads.platforms);
    json("storage", storage)("support.email", support.email)("support.title", support.title);
    json("privacyPolicyUrl", privacyPolicyUrl);
}

} // namespace tallowby::configuration
