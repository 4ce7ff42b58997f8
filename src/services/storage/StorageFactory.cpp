#include "services/storage/StorageFactory.h"

#include "platform/files/Preferences.h"
#include "services/logging/Debug.h"

namespace tallowby::storage {
namespace {

class PlayerPrefsStorage final : public IStorage {
public:
    explicit PlayerPrefsStorage(std::unique_ptr<ICrypter> crypter) : _crypter(std::move(crypter)) {}

    void Save(const std::string& key, const std::string& data) override {
        Preferences& preferences = Preferences::Instance();
        preferences.SetString(key, data);
        // Told once for as long as saves keep failing, not at every change.
        if (const std::optional<std::string> failure = preferences.SaveTellingOnce())
            Debug::LogError("PreferencesError: {}", *failure);
    }

    void SaveSecure(const std::string& key, const std::string& data) override {
        if (_crypter)
            Save(key, _crypter->Encrypt(data));
        else
            Debug::LogError("Can't save secure, ICrypter is null");
    }

    ReadResult Load(const std::string& key) const override {
        const Preferences& preferences = Preferences::Instance();
        return ReadResult::FromData(preferences.HasKey(key) ? std::optional(preferences.GetString(key)) : std::nullopt);
    }

    ReadResult LoadSecure(const std::string& key) const override {
        if (!_crypter) {
            const std::string error = "Can't load secure, ICrypter is null";
            Debug::LogError(error);
            return ReadResult::FromError(error);
        }
        ReadResult stored = Load(key);
        if (!stored.data || stored.data->empty())
            return stored;
        try {
            return ReadResult::FromData(_crypter->Decrypt(*stored.data));
        } catch (const std::runtime_error&) {
            return ReadResult::FromError("LoadSecure: can't decrypt: " + *stored.data);
        }
    }

private:
    std::unique_ptr<ICrypter> _crypter;
};

} // namespace

std::unique_ptr<IStorage> StorageFactory::CreatePlayerPrefs(std::unique_ptr<ICrypter> crypter) {
    return std::make_unique<PlayerPrefsStorage>(std::move(crypter));
}

} // namespace tallowby::storage
