#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// The preferences could not be written.
struct PreferencesError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Small named values that survive a restart, kept in one JSON file.
///
/// Every save keeps the file that it replaces as "<file>.previous". A file found damaged at start is set aside as
/// "<file>.damaged", and the previous one is read instead. What a save cut short left beside the file is swept away.
class Preferences : public Singleton<Preferences> {
public:
    explicit Preferences(std::filesystem::path file);
    /// Saves what is still unsaved; a failure is logged.
    ~Preferences();

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);

    /// The getters answer `fallback` when the key is missing or holds the other type.
    std::string GetString(const std::string& key, std::string_view fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);

    /// Throws `PreferencesError` on failure, which leaves the old file whole and the changes waiting for the next save.
    void Save();

private:
    using Values = std::map<std::string, std::variant<std::string, int>>;

    bool TryLoad(const std::filesystem::path& file);

    std::filesystem::path _file;
    Values _values;
    Values _savedValues;
};

} // namespace tallowby::platform
