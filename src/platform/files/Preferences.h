#pragma once

#include <filesystem>
#include <map>
#include <optional>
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
/// Every save keeps the file that it replaces as "<file>.previous", unless that file is known to be unsound: the
/// previous copy is then left as it is. A file found damaged at start is set aside as "<file>.damaged", and the
/// previous one is read instead. A missing file means a new start, and the first save then replaces whatever copy was
/// left of the deleted file. What a save cut short left beside the file is swept away.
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

    /// Throws `PreferencesError` on failure, which leaves the old file whole, every copy of it as it was, and the
    /// changes waiting for the next save.
    void Save();
    /// Whether the last save failed; false until one is tried.
    bool IsFailing() const { return _isFailing; }

    /// The text under `key` in the previous copy of the file, when there is a copy of the file in use that reads, and
    /// the key holds a text there. For a value found damaged, or missing, in a file that is otherwise sound.
    std::optional<std::string> GetPreviousString(const std::string& key) const;
    /// Declares the file as it stands on disk unsound, though it reads: the next save replaces it without keeping it as
    /// the previous copy, so that a sound previous copy is not lost to it.
    void DistrustFile() { _isFileSound = false; }

private:
    using Values = std::map<std::string, std::variant<std::string, int>>;

    static std::optional<Values> Read(const std::filesystem::path& file);

    std::filesystem::path _file;
    Values _values;
    Values _savedValues;
    /// Whether the file on disk may become the previous copy.
    bool _isFileSound = true;
    /// Whether the previous copy on disk, if any, is of a file that was deleted: the first save replaces it.
    bool _isCopyStale = false;
    bool _isFailing = false;
};

} // namespace tallowby::platform
