/*
 * Opens the bundles under a build's hosted/ folder and finds or loads their assets, while the
 * shipped texts come from a packed file under shipped/. The constructor fills one map of bundles
 * by title; searching and loading everything both walk that map and load through its bundles.
 * Reading texts does not touch the map.
 */
#include "preview/ContentFolder.h"

#include <limits>
#include <regex>

#include <nlohmann/json.hpp>

#include "jsontext/JsonText.h"
#include "platform/core/Json.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace tallowby::preview {
namespace {

// Flattens nested objects into dotted keys: {"menu": {"play": "Go"}} gives the key "menu.play" the
// text "Go". Numbers, arrays and nulls are passed over.
void CollectTexts(const Json& json, const std::string& key, std::map<std::string, std::string>& texts) {
    if (json.is_string())
        texts[key] = json;
    else if (json.is_object())
        for (const auto& [name, member] : json.items())
            CollectTexts(member, key.empty() ? name : key + '.' + name, texts);
}

} // namespace

ContentFolder::ContentFolder(std::filesystem::path buildFolder) : _folder(std::move(buildFolder)) {
    const auto hosted = _folder / "hosted";
    for (const auto& file : std::filesystem::recursive_directory_iterator(hosted)) {
        if (file.path().extension() != ".bundle")
            continue;
        const std::string address = file.path().lexically_relative(hosted).string();
        // "ui/menu-1a2b.bundle" gets the title "ui/menu"; a name without a dash is its own title,
        // extension included. A title that is already there keeps its first bundle.
        _bundles.try_emplace(address.substr(0, address.find('-')), file.path());
    }
}

std::vector<std::shared_ptr<Asset>> ContentFolder::Find(std::string_view kind, const std::string& pattern) {
    const std::regex expression(pattern);
    std::vector<std::shared_ptr<Asset>> found;
    for (auto& [title, bundle] : _bundles)
        for (const Bundle::Entry& entry : bundle.Entries())
            if (entry.kind == kind &&
                (std::regex_match(entry.name, expression) || std::regex_match(title + ':' + entry.name, expression)))
                found.push_back(bundle.Load(kind, entry.name));
    return found;
}

std::vector<std::string> ContentFolder::LoadEverything() {
    std::vector<std::string> mistakes;
    for (auto& [title, bundle] : _bundles) {
        for (const Bundle::Entry& entry : bundle.Entries()) {
            // Caught entry by entry, so that one broken asset does not hide those after it.
            try {
                bundle.Load(entry.kind, entry.name);
            } catch (const std::exception& error) {
                mistakes.emplace_back(error.what());
            }
        }
    }
    return mistakes;
}

std::map<std::string, std::string> ContentFolder::Texts(const std::string& locale) const {
    std::map<std::string, std::string> texts;
    if (const auto packed = ReadFile(_folder / "shipped" / ("Library_" + locale + ".bin")))
        CollectTexts(jsontext::ParseJson(Gunzip(*packed).value(), std::numeric_limits<size_t>::max()).at("locale"), "",
                     texts);
    return texts;
}

} // namespace tallowby::preview
