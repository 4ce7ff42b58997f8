#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/bundles/Bundle.h"

namespace tallowby::preview {

using namespace platform;

/// What the content build has made, with every bundle open, whether it is shipped or only hosted.
class ContentFolder {
public:
    /// `buildFolder` holds shipped/ and hosted/.
    explicit ContentFolder(std::filesystem::path buildFolder);

    /// By title.
    const std::map<std::string, Bundle>& Bundles() const { return _bundles; }

    /// The assets whose whole name, or "bundle:name", matches a regular expression.
    std::vector<std::shared_ptr<Asset>> Find(std::string_view kind, const std::string& pattern);

    template <class T>
    std::vector<std::shared_ptr<T>> Find(const std::string& pattern) {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& asset : Find(T::KIND, pattern))
            found.push_back(std::static_pointer_cast<T>(asset));
        return found;
    }

    /// Loads every asset, and gives one message for each that is broken.
    std::vector<std::string> LoadEverything();

    /// The shipped texts of one language by their keys; none for a language that is not shipped.
    std::map<std::string, std::string> Texts(const std::string& locale) const;

private:
    std::filesystem::path _folder;
    std::map<std::string, Bundle> _bundles;
};

} // namespace tallowby::preview
