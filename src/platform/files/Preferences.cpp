#include "platform/files/Preferences.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

fs::path PreviousCopyOf(const fs::path& file) {
    return file.string() + ".previous";
}

fs::path DamagedCopyOf(const fs::path& file) {
    return file.string() + ".damaged";
}

/// The names that a copy set aside may take: "<aside>", then "<aside>.2", "<aside>.3" and so on, so that a second
/// damage never takes the place of the first.
fs::path AsideName(const fs::path& aside, int attempt) {
    return attempt == 1 ? aside : fs::path(fmt::format("{}.{}", aside.string(), attempt));
}

constexpr int ASIDE_NAMES = 1000;

/// Moves the entry itself, whatever it is (a link, a file no one may read), so that nothing of it is lost, to the first
/// free name of `aside`: it never replaces what was set aside before.
bool MoveAside(const fs::path& from, const fs::path& aside) {
    for (int attempt = 1; attempt <= ASIDE_NAMES; ++attempt) {
        const fs::path to = AsideName(aside, attempt);
        if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL)
            return false;
        // A file system that can't refuse to replace: the name is checked first instead.
        std::error_code error;
        if (fs::symlink_status(to, error).type() != fs::file_type::not_found)
            continue;
        return std::rename(from.c_str(), to.c_str()) == 0;
    }
    return false;
}

/// Writes the bytes as a new file under the first free name of `aside`, never through a link nor over an entry that is
/// there. Answers whether the whole copy is on disk.
bool WriteAside(const fs::path& aside, std::string_view bytes) {
    for (int attempt = 1; attempt <= ASIDE_NAMES; ++attempt) {
        const fs::path to = AsideName(aside, attempt);
        const int file = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const ssize_t written = write(file, rest.data(), rest.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        const bool isWhole = rest.empty() && fsync(file) == 0;
        close(file);
        if (!isWhole) {
            unlink(to.c_str());
            return false;
        }
        // Its name, as much as its bytes, should reach the disk before the damage is moved away. When the folder can't
        // be synced the copy is kept all the same: its bytes are on the disk, and at worst a power cut takes its name,
        // which costs no more than a start that sets the damage aside again.
        if (const std::error_code error = SyncFolder(to.parent_path()))
            Log::Warning("{} can't be synced ({}): {} may be lost after a power cut", to.parent_path().string(),
                         error.message(), to.string());
        return true;
    }
    return false;
}

/// Puts the sound previous copy in the place of the damaged file, and the damage aside, in steps that each leave a
/// file in place: a game stopped between them finds the damage as the previous copy, and sets it aside then. Answers
/// whether the damage is out of the file's place.
bool Exchange(const fs::path& damaged, const fs::path& previous, const fs::path& aside) {
    if (renameat2(AT_FDCWD, previous.c_str(), AT_FDCWD, damaged.c_str(), RENAME_EXCHANGE) == 0)
        return MoveAside(previous, aside);
    // A file system that can't exchange two names.
    if (!MoveAside(damaged, aside))
        return false;
    MoveAside(previous, damaged);
    return true;
}

/// Makes what a start moved in the folder of `file` last a power cut. Each step left a file in place, so a failure
/// costs no more than a start that mends again; it is told all the same, as the disk may be failing.
void SyncMoves(const fs::path& file) {
    if (const std::error_code error = SyncFolder(file.parent_path()))
        Log::Warning("{} can't be synced ({}): what was set aside may come back after a power cut",
                     file.parent_path().string(), error.message());
}

/// Which file stands at `path`, so as to tell whether it was replaced: none, when nothing does.
std::pair<dev_t, ino_t> EntryOf(const fs::path& path) {
    struct stat entry{};
    return lstat(path.c_str(), &entry) == 0 ? std::pair(entry.st_dev, entry.st_ino) : std::pair<dev_t, ino_t>();
}

} // namespace

/// What one copy on disk holds.
struct Preferences::Found {
    enum class State {
        /// No entry at all.
        Missing,
        /// There, but its bytes can't be had: no access, a dangling or looping link, a folder.
        Unreadable,
        /// Its bytes are no object of texts and whole numbers.
        Unsound,
        Sound,
    };
    State state = State::Missing;
    Values values;
    std::string bytes;
    std::string reason;
};

Preferences::Found Preferences::Inspect(const fs::path& file) {
    using enum Found::State;
    std::error_code error;
    const fs::file_status entry = fs::symlink_status(file, error);
    if (entry.type() == fs::file_type::not_found)
        return {};
    const fs::file_status target = fs::status(file, error);
    if (error)
        return {.state = Unreadable,
                .reason = fs::is_symlink(entry) ? "it is a link that can't be followed: " + error.message()
                                                : error.message()};
    if (fs::is_directory(target))
        return {.state = Unreadable, .reason = fs::is_symlink(entry) ? "it is a link to a folder" : "it is a folder"};
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        return {.state = Unreadable,
                .reason =
                    fs::is_regular_file(target) ? std::generic_category().message(errno) : "it is not a regular file"};
    if (std::optional<Values> values = Parse(*bytes))
        return {.state = Sound, .values = std::move(*values)};
    return {.state = Unsound, .bytes = std::move(*bytes), .reason = "it is no object of texts and whole numbers"};
}

Preferences::Preferences(fs::path file, Access access) : _file(std::move(file)), _isLooking(access == Access::Look) {
    if (_isLooking)
        _refusal = "it is open only to be read";
    else {
        RemoveStaleTemporaryFiles(_file);
        RemoveStaleTemporaryFiles(PreviousCopyOf(_file));
    }
    Recover(access);
}

void Preferences::Recover(Access access) {
    using enum Found::State;
    const bool mayMend = access == Access::Mend;
    const fs::path copy = PreviousCopyOf(_file);
    Found found = Inspect(_file);
    Found previous = Inspect(copy);
    // Without the file the player is new, or has deleted it to become so: a copy beside it is of no game in play.
    if (found.state == Missing) {
        // One that can't be read is set aside, not replaced: only the game could tell whose it was.
        const bool isSetAside = previous.state == Unreadable && mayMend && MoveAside(copy, DamagedCopyOf(copy));
        if (previous.state == Unreadable && mayMend)
            Log::Warning("{} can't be read ({}){}", copy.string(), previous.reason,
                         isSetAside ? " and was set aside" : ", nor set aside");
        if (isSetAside)
            SyncMoves(_file);
        _isCopyStale = previous.state != Missing && !isSetAside;
        return;
    }
    if (found.state == Sound) {
        _values = _savedValues = std::move(found.values);
        if (previous.state == Unreadable) {
            // Set aside only by the save that would replace it: until then it may still be the player's record, if
            // the file's own turns out to be unusable.
            _isCopyToSetAside = mayMend;
            _mayReplaceCopy = false;
            if (mayMend)
                Log::Warning("{} can't be read ({}); it stays in place until a save would replace it", copy.string(),
                             previous.reason);
        } else if (previous.state == Unsound && mayMend) {
            // What it holds is kept aside before a save takes its place.
            _mayReplaceCopy = WriteAside(DamagedCopyOf(copy), previous.bytes);
            Log::Warning("{} is damaged ({}){}", copy.string(), previous.reason,
                         _mayReplaceCopy ? " and was set aside" : "; saves will keep no previous copy");
        }
        return;
    }
    // Until a save replaces it, the damage must never become the previous copy.
    _isFileSound = false;
    std::error_code error;
    if (previous.state == Sound) {
        _values = _savedValues = std::move(previous.values);
        if (!mayMend)
            return;
        bool isSetAside = false;
        if (found.state == Unsound) {
            // A copy, so that the file is never missing: the previous one takes its place in one step after.
            isSetAside = WriteAside(DamagedCopyOf(_file), found.bytes);
            if (isSetAside)
                fs::rename(copy, _file, error);
            _isFileSound = isSetAside && !error;
        } else {
            // Whatever stands there, a link, a folder or a file no one may read, is moved whole.
            isSetAside = Exchange(_file, copy, DamagedCopyOf(_file));
            _isFileSound = isSetAside && Inspect(_file).state == Sound;
        }
        if (isSetAside)
            SyncMoves(_file);
        // No save may take the place of what could not be read.
        if (!isSetAside)
            _refusal = "it could not be read, nor set aside, and is kept as it is";
        Log::Warning("{} is damaged ({}){}; using the previous copy", _file.string(), found.reason,
                     isSetAside ? " and was set aside" : "");
        return;
    }
    // Something is there that the game could not read, and nothing sound beside it: whatever it holds may be the
    // player's game, so it is left as it is, and so is the copy.
    KeepAsItIs(fmt::format("{}), nor can its previous copy ({}", found.reason,
                           previous.state == Missing ? "there is none" : previous.reason));
}

void Preferences::KeepAsItIs(const std::string& reason) {
    if (std::exchange(_isUnreadable, true))
        return;
    _refusal = "neither it nor its previous copy could be read, and both are kept as they are";
    if (!_isLooking)
        Log::Error("{} can't be read ({}); both copies are kept as they are, and nothing will be saved", _file.string(),
                   reason);
}

Preferences::~Preferences() {
    // What is only looked at has nothing to save.
    if (_isLooking)
        return;
    if (const std::optional<std::string> failure = SaveTellingOnce())
        Log::Error("{}", *failure);
}

void Preferences::DeleteKey(const std::string& key) {
    _values.erase(key);
}

std::string Preferences::GetString(const std::string& key, std::string_view fallback) const {
    const auto found = _values.find(key);
    const auto* value = found != _values.end() ? std::get_if<std::string>(&found->second) : nullptr;
    return value ? *value : std::string(fallback);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto found = _values.find(key);
    const int* value = found != _values.end() ? std::get_if<int>(&found->second) : nullptr;
    return value ? *value : fallback;
}

void Preferences::SetString(const std::string& key, std::string value) {
    _values[key] = std::move(value);
}

void Preferences::SetInt(const std::string& key, int value) {
    _values[key] = value;
}

void Preferences::Save() {
    if (_values == _savedValues) {
        return;
    }
    if (!_refusal.empty()) {
        _isFailing = true;
        throw PreferencesError(fmt::format("Can't write {}: {}", _file.string(), _refusal));
    }
    auto json = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        std::visit([&](const auto& content) { json[key] = content; }, value);
    }
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    CreateFolder(_file.parent_path());
    if (_isCopyStale) {
        // First, so that the old game's copy is never found beside this game's file.
        if (WriteFile(PreviousCopyOf(_file), text)) {
            std::error_code ignored;
            fs::remove(PreviousCopyOf(_file), ignored);
        }
        _isCopyStale = false;
    }
    if (std::exchange(_isCopyToSetAside, false)) {
        const fs::path copy = PreviousCopyOf(_file);
        _mayReplaceCopy = MoveAside(copy, DamagedCopyOf(copy));
        Log::Warning("{} can't be read{}", copy.string(),
                     _mayReplaceCopy ? " and was set aside" : ", nor set aside: saves will keep no previous copy");
    }
    const bool keepsCopy = _isFileSound && _mayReplaceCopy;
    const std::pair<dev_t, ino_t> replaced = EntryOf(_file);
    if (const std::error_code error = WriteFile(_file, text, keepsCopy ? PreviousCopyOf(_file) : fs::path())) {
        _isFailing = true;
        // A failure that comes once the new file is in place is its folder's sync.
        if (EntryOf(_file) != replaced)
            throw PreferencesError(fmt::format("Can't make sure that {} lasts: it was written, but {} can't be synced "
                                               "({}), so a power cut may undo the save",
                                               _file.string(), _file.parent_path().string(), error.message()));
        throw PreferencesError(fmt::format("Can't write {}: {}", _file.string(), error.message()));
    }
    _isFailing = false;
    _isFileSound = true;
    _savedValues = _values;
}

std::optional<std::string> Preferences::SaveTellingOnce() {
    const bool wasFailing = _isFailing;
    try {
        Save();
    } catch (const PreferencesError& error) {
        if (!wasFailing)
            return error.what();
    }
    return std::nullopt;
}

std::optional<std::string> Preferences::GetPreviousString(const std::string& key) const {
    const std::optional<Values> values = _isCopyStale ? std::nullopt : Read(PreviousCopyOf(_file));
    if (!values)
        return std::nullopt;
    const auto found = values->find(key);
    const auto* text = found != values->end() ? std::get_if<std::string>(&found->second) : nullptr;
    return text ? std::optional(*text) : std::nullopt;
}

std::optional<Preferences::Values> Preferences::Read(const fs::path& file) {
    return Parse(ReadFile(file).value_or(""));
}

std::optional<Preferences::Values> Preferences::Parse(std::string_view bytes) {
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            values[key] = value.get<int>();
        else
            return std::nullopt;
    }
    return values;
}

} // namespace tallowby::platform
