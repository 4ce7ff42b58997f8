#include "services/storage/StoredRecord.h"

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
    if (!found.damage.empty())
        found.damagedText = storage.Load(key).data.value_or("");
    if (const auto previous = preferences.GetPreviousString(key); previous && !previous->empty()) {
        preferences.SetString(key, *previous);
        found.text = ReadOnce(storage, key, check).text;
        found.isRecovered = found.text.has_value();
    }
    // Before anything is saved: the file as it stands must not take the place of the previous copy.
    if (!found.damage.empty() || found.isRecovered || isExpected)
        preferences.DistrustFile();
    return found;
}

} // namespace tallowby::storage
