#include "services/configuration/ConfigurationData.h"

#include <stdexcept>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "jsontext/JsonText.h"
#include "platform/core/Log.h"
#include "platform/files/Codecs.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::configuration {
namespace {

std::optional<ConfigurationData> current;

using Document = nlohmann::ordered_json;

/// As deep as the settings' reader takes JSON.
constexpr std::size_t MAX_DEPTH = 100;

/// What the settings hold, as they write it: in full for a number, a truth value, null or a short text.
std::string Shown(const Document* value) {
    constexpr std::size_t LONGEST = 40;
    if (!value)
        return "nothing";
    if (value->is_primitive()) {
        const std::string text = value->dump(-1, ' ', false, Document::error_handler_t::replace);
        if (text.size() <= LONGEST)
            return text;
    }
    return value->type_name();
}

/// Too few rounds fail the derivation of the key, and too many hold the start for as long as they take. Throws, saying
/// what the settings hold, for anything but a whole number in range there: null too, which a settings file laid over
/// the shipped ones leaves in place of theirs. A `storage` of another kind is left to the mapping to refuse.
void RequireUsableIterations(const Document& settings) {
    const auto memberOf = [](const Document& object, const char* key) -> const Document* {
        const auto member = object.find(key);
        return member != object.end() ? &*member : nullptr;
    };
    const Document* found = memberOf(settings, "storage");
    if (found && found->is_object())
        found = memberOf(*found, "iterations");
    else if (found && !found->is_null())
        return;
    // A whole number that is not negative is read as unsigned.
    if (found && found->is_number_unsigned() && found->get<std::uint64_t>() >= StorageData::MIN_ITERATIONS &&
        found->get<std::uint64_t>() <= StorageData::MAX_ITERATIONS)
        return;
    throw std::runtime_error(fmt::format("storage: iterations: expected a whole number from {} to {}, found {}",
                                         StorageData::MIN_ITERATIONS, StorageData::MAX_ITERATIONS, Shown(found)));
}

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
    // Checked before the mapping, which would refuse a value of another type with the range of any integer.
    if (const Document settings = jsontext::ParseJson(json, MAX_DEPTH); settings.is_object())
        RequireUsableIterations(settings);
    return JsonMapper::Parse<ConfigurationData>(json);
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
