/*
 * Checks enciphered and plain storage over the player preferences, and then file access. The
 * storages share system.preferences, so a value saved through one can be read through another.
 * Failures come back as return values, and some are also logged.
 */
#include "services/storage/StorageFactory.h"
#include "services/storage/UniversalFile.h"
#include "support/SystemTest.h"

namespace tallowby::storage {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using StorageTest = test::SystemTest;

std::unique_ptr<IStorage> MakeStorage(const std::string& password = "secret") {
    return StorageFactory::CreatePlayerPrefs(SecurityFactory::CreateAes({password, "12345678", 4}));
}

TEST_F(StorageTest, EnciphersAsOtherToolsDo) {
    // The text is 14 bytes in UTF-8, padded to one 16-byte AES block, which gives 24 base64
    // characters. Plain Load returns that stored form.
    MakeStorage()->SaveSecure("key", "Йо-хо-хо");
    // From `openssl enc -aes-256-cbc`, with key and vector derived by Python's hashlib.
    EXPECT_EQ(MakeStorage()->Load("key").data, "mb4JxV6xTlIa29yubWZCHw==");
    EXPECT_EQ(MakeStorage()->LoadSecure("key").data, "Йо-хо-хо");
    EXPECT_EQ(MakeStorage("other")->LoadSecure("key").error, "LoadSecure: can't decrypt: mb4JxV6xTlIa29yubWZCHw==");
}

TEST_F(StorageTest, TellsAbsentFromEmptyFromBroken) {
    const auto storage = MakeStorage();
    storage->Save("empty", "");
    storage->Save("broken", "not base64!");
    // An absent key loads successfully with no data, so callers must check data as well as
    // isSuccess.
    EXPECT_TRUE(storage->LoadSecure("absent").isSuccess);
    EXPECT_EQ(storage->LoadSecure("absent").data, std::nullopt);
    EXPECT_EQ(storage->LoadSecure("empty").data, "");
    EXPECT_FALSE(storage->LoadSecure("broken").isSuccess);

    // Without a cipher, secure calls fail and are logged, and the text is not stored in plain form
    // instead.
    const auto plainOnly = StorageFactory::CreatePlayerPrefs(nullptr);
    plainOnly->SaveSecure("absent", "text");
    EXPECT_FALSE(plainOnly->LoadSecure("empty").isSuccess);
    EXPECT_FALSE(system.preferences.HasKey("absent"));
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Can't save secure"), HasSubstr("Can't load secure")));
}

TEST_F(StorageTest, FilesReportFailureWithoutThrowing) {
    const auto path = folder.path / "a/b/file.txt";
    EXPECT_FALSE(UniversalFile::Save(path, "text"));
    EXPECT_EQ(UniversalFile::LoadText(path), "");

    UniversalFile::CreateDirectory(path.parent_path());
    EXPECT_TRUE(Await(UniversalFile::SaveAsync(path, "\xEF\xBB\xBFtext")));
    CancellationSource source;
    // Cancelled before it is awaited, this save returns false and leaves the earlier content. The
    // load then also drops the three-byte mark in front of "text".
    const auto cancelled = UniversalFile::SaveAsync(path, "other", source.Token());
    source.Cancel();
    EXPECT_FALSE(Await(cancelled));
    EXPECT_EQ(Await(UniversalFile::LoadTextAsync(path)), "text");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Save: HResult = "), HasSubstr("SaveAsync: HResult = ")));
}

} // namespace

} // namespace tallowby::storage
