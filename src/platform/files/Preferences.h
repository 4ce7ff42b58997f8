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
/// previous copy is then left as it is. A missing file (no entry at all) means a new start, and the first save then
/// replaces whatever copy that reads was left of the deleted file. Anything else that does not read is damage: a file
/// whose bytes are no object of texts and whole numbers is copied aside, to "<file>.damaged"; one that can't be read at
/// all (no access, a dangling or looping link) is moved there, and a previous copy that can't be read to
/// "<file>.previous.damaged". What was set aside before is never replaced: a later damage takes the next free name,
/// "<file>.damaged.2" and so on. The game plays on from the copy that reads. When neither reads (each is missing, can't
/// be read, or is unsound, and the file is there), both stay as they are and no save replaces them. What a save cut
/// short left beside the file is swept away.
class Preferences : public Singleton<Preferences> {
public:
    /// `Mend` is the game's own way, which sets damage aside as above. `Look` finds the same values and changes
    /// nothing on disk: every save then fails.
    enum class Access { Mend, Look };

    explicit Preferences(std::filesystem::path file, Access access = Access::Mend);
    /// Saves what is still unsaved, unless it is only looked at; a failure is logged.
    ~Preferences();

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);

    /// The getters answer `fallback` when the key is missing or holds the other type.
    std::string GetString(const std::string& key, std::string_view fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);

    /// Throws `PreferencesError` on failure, which leaves the old file whole, every copy of it as it was, and the
    /// changes waiting for the next save; but for a failed sync of the folder, which comes once the new file is in
    /// place, says so, and leaves the same changes waiting: the next save keeps that file as the previous copy.
    void Save();
    /// Saves as `Save` does, and answers the failure's text only when the save before did not fail too, so that a
    /// failure that goes on is told once however many saves follow it.
    std::optional<std::string> SaveTellingOnce();
    /// Whether the last save failed; false until one is tried.
    bool IsFailing() const { return _isFailing; }
    /// Whether the file is there, but neither it nor a previous copy could be read. Both are then kept as they are,
    /// and every save fails; the values begin empty, unless it is found later, by `KeepAsItIs`.
    bool IsUnreadable() const { return _isUnreadable; }
    /// Declares that what the file holds can't be read in either copy, though both read as files (a value in them
    /// that does not decipher, say): from now on it is unreadable, as above, and the log tells why.
    void KeepAsItIs(const std::string& reason);

    /// The text under `key` in the previous copy of the file, when there is a copy of the file in use that reads, and
    /// the key holds a text there. For a value found damaged, or missing, in a file that is otherwise sound.
    std::optional<std::string> GetPreviousString(const std::string& key) const;
    /// Declares the file as it stands on disk unsound, though it reads: the next save replaces it without keeping it as
    /// the previous copy, so that a sound previous copy is not lost to it.
    void DistrustFile() { _isFileSound = false; }

private:
    using Values = std::map<std::string, std::variant<std::string, int>>;

    struct Found;
    static Found Inspect(const std::filesystem::path& file);
    static std::optional<Values> Read(const std::filesystem::path& file);
    static std::optional<Values> Parse(std::string_view bytes);
    void Recover(Access access);

    std::filesystem::path _file;
    /// Why every save is refused, when it is: the file is only looked at, or nothing on disk could be read.
    std::string _refusal;
    bool _isLooking = false;
    bool _isUnreadable = false;
    Values _values;
    Values _savedValues;
    /// Whether the file on disk may become the previous copy.
    bool _isFileSound = true;
    /// Whether the previous copy on disk, if any, is of a file that was deleted: the first save replaces it.
    bool _isCopyStale = false;
    /// False while a previous copy that could not be read is in its place: no save may replace it.
    bool _mayReplaceCopy = true;
    /// The previous copy can't be read: the first save moves it aside before it makes a new one.
    bool _isCopyToSetAside = false;
    bool _isFailing = false;
};

} // namespace tallowby::platform
