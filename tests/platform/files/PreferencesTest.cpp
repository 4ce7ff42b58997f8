#include "platform/files/Preferences.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/core/ScopeGuard.h"
#include "platform/files/Files.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

struct PreferencesFile : testing::Test {
    void Store(const std::string& coins) { Preferences(file).SetString("coins", coins); }
    std::string Stored() { return Preferences(file).GetString("coins", "none"); }

    TempFolder folder;
    std::filesystem::path file = folder.path / "preferences.json";
};

TEST_F(PreferencesFile, KeepsUnsavedChangesAtTheEnd) {
    {
        Preferences preferences(file);
        preferences.SetString("gone", "soon");
        preferences.Save();
        preferences.DeleteKey("gone");
        preferences.SetString("name", "Пират \"Bo\"");
        preferences.SetInt("port", -7);
    }
    const Preferences preferences(file);
    EXPECT_FALSE(preferences.HasKey("gone"));
    EXPECT_EQ(preferences.GetString("name"), "Пират \"Bo\"");
    EXPECT_EQ(preferences.GetInt("port"), -7);
    EXPECT_EQ(preferences.GetInt("name", 3), 3);
}

TEST_F(PreferencesFile, FallsBackOnThePreviousCopyWhenDamaged) {
    Store("1");
    Store("2");
    folder.Write("preferences.json", "{\"coi");

    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(Stored(), "1") << "the recovery itself must last";
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.damaged"), "{\"coi");
}

TEST_F(PreferencesFile, ADistrustedFileNeverTakesThePlaceOfThePreviousCopy) {
    Store("1");
    Store("2");
    Preferences preferences(file);
    EXPECT_EQ(preferences.GetPreviousString("coins"), "1");
    EXPECT_EQ(preferences.GetPreviousString("none"), std::nullopt);
    preferences.DistrustFile();
    preferences.SetString("coins", "3");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), "1");
    preferences.SetString("coins", "4");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), "3") << "a sound file is kept as the copy again";
}

TEST_F(PreferencesFile, AFolderInPlaceOfTheFileCostsNoCopy) {
    Store("1");
    Store("2");
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    {
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetString("coins"), "1");
        for (const std::string coins : {"5", "6"}) {
            preferences.SetString("coins", coins);
            EXPECT_THROW(preferences.Save(), PreferencesError);
            EXPECT_TRUE(preferences.IsFailing());
        }
    }
    EXPECT_EQ(Stored(), "1") << "the previous copy is gone or changed";
}

TEST_F(PreferencesFile, ADeletedFileLeavesNoCopyToFallBackOn) {
    Store("1");
    Store("2");
    std::filesystem::remove(file);
    Preferences preferences(file);
    EXPECT_EQ(preferences.GetPreviousString("coins"), std::nullopt);
    preferences.SetString("other", "x");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), std::nullopt) << "the first save replaced the old game's copy";
}

TEST_F(PreferencesFile, SweepsAwayTheTemporaryFilesOfSavesCutShort) {
    Store("1");
    // Beyond the largest process id that Linux hands out, so that no process has it.
    const std::string stale = "preferences.json.4194305.tmp";
    const std::string mine = "preferences.json." + std::to_string(getpid()) + ".tmp";
    const std::string running = "preferences.json." + std::to_string(getppid()) + ".tmp";
    const std::vector<std::string> others{"preferences.json.previous", "preferences.json.x1.tmp",
                                          "preferences.json.tmp", "settings.json.4194305.tmp", running};
    for (const std::string& name : others)
        folder.Write(name, "{}");
    folder.Write(stale, "{\"co");
    folder.Write(mine, "{\"co");

    EXPECT_EQ(Stored(), "1");
    EXPECT_FALSE(std::filesystem::exists(folder.path / stale));
    EXPECT_FALSE(std::filesystem::exists(folder.path / mine)) << "left by an earlier game of the same process id";
    for (const std::string& name : others)
        EXPECT_TRUE(std::filesystem::exists(folder.path / name)) << name;
}

TEST_F(PreferencesFile, SurvivesAWriteThatFailsHalfway) {
    Store("1");
    const std::string large(10'000, '9');
    Preferences preferences(file);
    preferences.SetString("coins", large);
    {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        const ScopeGuard restore([&] { setrlimit(RLIMIT_FSIZE, &original); });
        const rlimit small{1000, original.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(preferences.Save(), PreferencesError);
    }
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "a partial file was left";

    preferences.Save();
    EXPECT_EQ(Stored(), large);
}

} // namespace
} // namespace tallowby::test
