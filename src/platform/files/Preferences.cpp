#include "platform/files/Preferences.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/Files.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

fs::path PreviousCopyOf(const fs::path& file) {
    return file.string() + ".previous";
}

} // namespace

Preferences::Preferences(fs::path file) : _file(std::move(file)) {
    RemoveStaleTemporaryFiles(_file);
    RemoveStaleTemporaryFiles(PreviousCopyOf(_file));
    std::error_code error;
    // Without the file the player is new, or has deleted it to become so: a copy beside it is of no game in play.
    if (!fs::exists(_file, error)) {
        _isCopyStale = fs::exists(PreviousCopyOf(_file), error);
        return;
    }
    if (std::optional<Values> values = Read(_file)) {
        _values = _savedValues = std::move(*values);
        return;
    }
    // Not a regular file (a folder, say), it can't be copied, and stays where it is.
    const bool isSetAside =
        fs::copy_file(_file, _file.string() + ".damaged", fs::copy_options::overwrite_existing, error);
    std::optional<Values> previous = Read(PreviousCopyOf(_file));
    Log::Warning("{} is damaged{}; {}", _file.string(), isSetAside ? " and was set aside" : "",
                 previous ? "using the previous copy" : "there is no previous copy");
    // Until a save replaces it, the damage must never become the previous copy.
    _isFileSound = false;
    if (previous) {
        _values = _savedValues = std::move(*previous);
        // Mended in one step, so that the file is never missing. Where that can't be done (the file is a folder, say),
        // the damage stays in its place and the previous copy in its own.
        fs::rename(PreviousCopyOf(_file), _file, error);
        _isFileSound = !error;
    } else {
        fs::remove(_file, error);
    }
}

Preferences::~Preferences() {
    const bool wasFailing = _isFailing;
    try {
        Save();
    } catch (const PreferencesError& error) {
        // A failure that goes on has been told of already.
        if (!wasFailing)
            Log::Error("{}", error.what());
    }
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
    if (const std::error_code error = WriteFile(_file, text, _isFileSound ? PreviousCopyOf(_file) : fs::path())) {
        _isFailing = true;
        throw PreferencesError(fmt::format("Can't write {}: {}", _file.string(), error.message()));
    }
    _isFailing = false;
    _isFileSound = true;
    _savedValues = _values;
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
    const auto json = nlohmann::json::parse(ReadFile(file).value_or(""), nullptr, false);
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
