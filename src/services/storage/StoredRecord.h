#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/storage/IStorage.h"

namespace tallowby::storage {

/// An enciphered record as the storage finds it, falling back on the previous copy of the preferences.
struct StoredRecord {
    /// The deciphered text in use, which the check found sound; nothing when no copy holds one.
    std::optional<std::string> text;
    /// Why the stored record can't be used; empty when it is sound or missing.
    std::string damage;
    /// The damaged record as it was stored, to be kept aside.
    std::string damagedText;
    /// Whether `text` comes from the previous copy.
    bool isRecovered = false;
    /// Whether a record is there, in the file or in its previous copy, but neither copy holds one that can be used: the
    /// preferences are then kept as they are, and nothing is saved.
    bool isUnreadable = false;
};

/// Answers why a deciphered record can't be used, or nothing when it can.
using RecordCheck = std::function<std::optional<std::string>(const std::string& text)>;

/// Reads the record under `key`. One that is damaged, or missing, is taken from the previous copy when the check finds
/// it sound there, and put in the place of the stored one. Unless `isExpected`, a record missing from both is a new
/// one. A damaged or expected record that had to come back, or could not, leaves the file distrusted: it never takes
/// the place of the previous copy. One that is there but can be used from neither copy leaves the preferences
/// unreadable (`Preferences::KeepAsItIs`). With preferences that are only looked at, it answers what the game would
/// find and changes nothing on disk.
StoredRecord ReadStoredRecord(const IStorage& storage, const std::string& key, const RecordCheck& check,
                              bool isExpected);

} // namespace tallowby::storage
