#pragma once

#include <optional>
#include <string>

namespace tallowby::storage {

struct ReadResult {
    bool isSuccess = false;
    std::optional<std::string> data; ///< Absent when nothing is stored under the key.
    std::optional<std::string> error;

    static ReadResult FromData(std::optional<std::string> data) { return {true, std::move(data), {}}; }
    static ReadResult FromError(std::string error) { return {false, {}, std::move(error)}; }
};

/// Named texts that survive a restart, plain or enciphered.
class IStorage {
public:
    virtual ~IStorage() = default;

    /// Each save goes to the disk at once, so batch them. A failure is logged.
    virtual void Save(const std::string& key, const std::string& data) = 0;
    virtual void SaveSecure(const std::string& key, const std::string& data) = 0;

    virtual ReadResult Load(const std::string& key) const = 0;
    virtual ReadResult LoadSecure(const std::string& key) const = 0;
};

} // namespace tallowby::storage
