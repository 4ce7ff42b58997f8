#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallowby {
class JsonMapper;
}

namespace tallowby::library {

/// How library data is handed around. It stays valid after the game has switched to another library.
template <class T>
using LibPtr = std::shared_ptr<const T>;

/// A list of items inside the libraries record.
template <class T>
using LibItems = std::vector<std::shared_ptr<T>>;

/// The base of every data block and item.
struct BaseLibData {
    virtual ~BaseLibData() = default;

    /// Builds derived values once the block has been read. Throws on broken data, and may run more than once.
    virtual void PostLoad() {}
};

struct BaseLibItem : BaseLibData {
    int id = 0;
    std::string title;

    static bool CompareById(const BaseLibItem& a, const BaseLibItem& b) { return a.id < b.id; }

    void Map(JsonMapper& json);
};

/// The base of the record that holds the raw data of all libraries, one member for each.
struct BaseLibrariesData {
    std::string version; ///< Empty for the production library.
    std::string checksum;

    virtual ~BaseLibrariesData() = default;

    /// The member called `name`, as a `LibItems<T>*` for a list or a `std::shared_ptr<T>*` for a single block.
    /// Holds nothing when there is no such member.
    virtual std::any FindMember(std::string_view name) = 0;

    void Map(JsonMapper& json);
};

} // namespace tallowby::library
