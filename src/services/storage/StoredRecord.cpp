#include "services/storage/StoredRecord.h"

#include <fmt/format.h>

#include "platform/files/Preferences.h"

namespace tallowby::storage {
namespace {

/// The stored record, or why it can't be used; neither when there is none.
StoredRecord ReadOnce(const IStorage& storage, const std::string& key, const RecordCheck& check) {
    const ReadResult stored = storage.LoadSecure(key);
    if (!stored.isSuccess)
        return {.damage = "it does not decipher"};
    if (!stored.data || stored.data->empty())
        return {};
    if (std::optional<std::string> error = check(*stored.data))
        return {.damage = std::move(*error)};
    return {.text = stored.data};
}

} // namespace

StoredRecord ReadStoredRecord(const IStorage& storage, const std::string& key, const RecordCheck& check,
                              bool isExpected) {
    StoredRecord found = ReadOnce(storage, key, check);
    if (found.text)
        return found;
    Preferences& preferences = Preferences::Instance();
    const std::optional<std::string> stored = storage.Load(key).data;
    if (!found.damage.empty())
        found.damagedText = stored.value_or("");
    std::string previousDamage = "the previous copy holds none";
    if (const auto previous = preferences.GetPreviousString(key); previous && !previous->empty()) {
        preferences.SetString(key, *previous);
        StoredRecord copy = ReadOnce(storage, key, check);
        found.isRecovered = copy.text.has_value();
        found.text = std::move(copy.text);
        if (!found.isRecovered)
            previousDamage = "in the previous copy " + copy.damage;
        // Missing from the file, and there in the previous copy, but of no use there either.
        if (!found.isRecovered && found.damage.empty())
            found.damage = "it is missing";
    }
    if (!found.isRecovered && !found.damage.empty()) {
        found.damage += ", and " + previousDamage;
        // The file's own stays in its place.
        if (stored)
            preferences.SetString(key, *stored);
        else
            preferences.DeleteKey(key);
    }
    // Before anything is saved: the file as it stands must not take the place of the previous copy.
    if (!found.damage.empty() || found.isRecovered || isExpected)
        preferences.DistrustFile();
    // Whatever it holds may be the player's game: no save may replace either copy.
    found.isUnreadable = !found.text && !found.damage.empty();
    if (found.isUnreadable)
        preferences.KeepAsItIs(fmt::format("its {} is of no use: {}", key, found.damage));
    return found;
}

} // namespace tallowby::storage
