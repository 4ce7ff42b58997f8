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
    std::error_code error;
    // Without the file the player is new, or has deleted it to become so.
    if (!fs::exists(_file, error) || TryLoad(_file)) {
        _savedValues = _values;
        return;
    }
    fs::copy_file(_file, _file.string() + ".damaged", fs::copy_options::overwrite_existing, error);
    const bool recovered = TryLoad(PreviousCopyOf(_file));
    Log::Warning("{} is damaged and was set aside; {}", _file.string(),
                 recovered ? "using the previous copy" : "there is no previous copy");
    if (recovered) {
        // Mended in one step, so that the file is never missing and the damage never becomes the previous copy.
        fs::rename(PreviousCopyOf(_file), _file, error);
        _savedValues = _values;
    } else {
        fs::remove(_file, error);
    }
}

Preferences::~Preferences() {
    try {
        Save();
    } catch (const PreferencesError& error) {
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
    if (const std::error_code error = WriteFile(_file, text, PreviousCopyOf(_file))) {
        throw PreferencesError(fmt::format("Can't write {}: {}", _file.string(), error.message()));
    }
    _savedValues = _values;
}

bool Preferences::TryLoad(const fs::path& file) {
    const auto json = nlohmann::json::parse(ReadFile(file).value_or(""), nullptr, false);
    if (!json.is_object()) {
        return false;
    }
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            values[key] = value.get<int>();
        } else {
            return false;
        }
    }
    _values = std::move(values);
    return true;
}

} // namespace tallowby::platform
