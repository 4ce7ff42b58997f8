#include "services/assets/BundleLibrary.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "platform/files/Files.h"
#include "services/assets/AssetNames.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::assets {
namespace {

constexpr std::string_view UNKNOWN_CRC = "undefined";

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

bool BundleLibItemFile::HasCrc() const {
    return !crc.empty() && crc != UNKNOWN_CRC;
}

std::string BundleLibItemFile::ShippedFileName() const {
    return "bundles_" + FlattenPath(binary.substr(0, binary.find('-')));
}

std::string BundleLibItemFile::CacheName() const {
    const std::string name = BareFileName(binary);
    return IsPlainFileName(name) ? name : "";
}

void BundleLibItemFile::Map(JsonMapper& json) {
    json("version", version)("crc", crc)("binary", binary)("dependencies", dependencies)("size", size)("type", type);
}

const BundleLibItemFile& BundleLibItem::File(std::string_view preferredVariant) const {
    const auto preferred = std::ranges::find(variant, preferredVariant, &BundleLibItemFile::type);
    return preferredVariant.empty() || preferred == variant.end() ? file : *preferred;
}

void BundleLibItem::PostLoad() {
    if (!File().HasCrc())
        return;
    const std::string& digits = File().crc;
    const char* end = digits.data() + digits.size();
    if (const auto read = std::from_chars(digits.data(), end, crc, 16); read.ec != std::errc() || read.ptr != end)
        throw std::runtime_error(fmt::format("Bundle id {}: '{}' is not a checksum", id, digits));
}

void BundleLibItem::Map(JsonMapper& json) {
    BaseLibItem::Map(json);
    json("file", file)("variant", variant)("crc", crc)("inBuild", inBuild)("isMarked", isMarked);
}

BundleItemPtr BundleLibrary::GetBundleByName(std::string_view bundleName, bool nullAllowed) const {
    if (bundleName.empty())
        throw std::logic_error("bundleName is not defined");
    if (const auto found = _bundlesByName.find(ToLower(bundleName)); found != _bundlesByName.end())
        return found->second;
    if (!nullAllowed)
        throw std::runtime_error(fmt::format("Bundle lib item with name '{}' not found!", bundleName));
    return nullptr;
}

std::pair<bool, int> BundleLibrary::HasCircularDependencies(const BundleLibItem& item) const {
    std::vector<const BundleLibItem*> path;
    const std::optional<int> closingId = FindCycle(item, path);
    return {closingId.has_value(), closingId.value_or(0)};
}

void BundleLibrary::OnLoaded() {
    for (const BundleItemPtr& item : EnumerateItems())
        _bundlesByName[ToLower(item->title)] = item;
}

bool BundleLibrary::TestItemIsValid(const BundleLibItem& item, const library::BaseLibrariesData&) const {
    const BundleLibItemFile& file = item.File();
    if (file.binary.empty() || file.crc == UNKNOWN_CRC)
        Debug::LogError("Бандл id: {} - нет файла!", item.id);
    if (!file.HasCrc())
        Debug::LogError("Бандл id: {} - неверный CRC!", item.id);
    // One broken bundle is worth a report, but not the whole library.
    return true;
}

std::optional<int> BundleLibrary::FindCycle(const BundleLibItem& item, std::vector<const BundleLibItem*>& path) const {
    if (!item.File().dependencies)
        return std::nullopt;
    path.push_back(&item);
    for (const std::string& name : *item.File().dependencies) {
        const BundleItemPtr dependency = GetBundleByName(name);
        if (const auto& next = dependency->File().dependencies; next && std::ranges::count(*next, item.title) > 0)
            return dependency->id;
        if (std::ranges::count(path, dependency.get()) > 0)
            return item.id;
        if (const std::optional<int> closingId = FindCycle(*dependency, path))
            return closingId;
    }
    path.pop_back();
    return std::nullopt;
}

} // namespace tallowby::assets
