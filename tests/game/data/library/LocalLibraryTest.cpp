/*
 * Follows the choice between the cached and the shipped library through restarts on one folder.
 * Each `Start` ends the running game and loads again, so a test changes files, device facts or
 * settings in between and then looks at the source, address or errors. An unusable cache falls
 * back to the shipped library and is written anew. Broken shipped files, or a cache that cannot be
 * written during loading, stop the start with an exception.
 */
#include <functional>

#include "game/data/GameDataTest.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LibrariesData.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* CACHE_FILE = "persistent/Library/Library.txt";

class LocalLibraryTest : public GameDataTest {
protected:
    static GameLibraryController& Controller() { return GameLibraryController::Instance(); }
};

TEST_F(LocalLibraryTest, ComesFromTheCacheUntilTheApplicationIsUpdated) {
    Start();
    EXPECT_EQ(hosts.libraryInfo, "production: main | embed ?");
    EXPECT_EQ(Controller().CurrentUrl(), MAIN_URL);

    // The cache from the first start wins over the newly shipped library as long as the version
    // code stays the same.
    library["version"] = "new";
    Ship();
    Start();
    EXPECT_EQ(hosts.libraryInfo, "production: main | cache ?");

    ++fakeDevice->facts.versionCode;
    Start();
    EXPECT_EQ(hosts.libraryInfo, "new: main | embed ?");
}

TEST_F(LocalLibraryTest, ADamagedOrUnreadableCacheIsLoggedAndRestored) {
    Start();
    const std::string cannotBeRead = (folder.path / CACHE_FILE).string() + " cannot be read: ";
    // Without text, the cache was never read, and its file is no sign of damage.
    const std::pair<std::optional<std::string>, std::string> faults[]{
        {R"({"bank": [{"id")", "the cached library is damaged"},
        {"", "the cached library is damaged"},
        {R"({"quest": [{"id": 1}]})", "the cached library is damaged"},
        {std::nullopt, cannotBeRead + "No such file or directory"},
    };
    // The third text is valid JSON, but its quest has no decor, so a record that parses and fails
    // validation counts as damaged too. Each start must log exactly one error and return to the
    // shipped library.
    for (const auto& [damage, message] : faults) {
        SCOPED_TRACE(message);
        if (damage)
            folder.Write(CACHE_FILE, *damage);
        else
            std::filesystem::remove(folder.path / CACHE_FILE);
        Start();
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr(message)));
        EXPECT_EQ(Controller().CurrentSource(), LibrarySource::Embed);
    }
}

TEST_F(LocalLibraryTest, ACacheThatCannotBeWrittenStopsTheLoadingWithTheSystemsReason) {
    Start();
    const auto cache = folder.path / CACHE_FILE;
    // The first fault puts a folder where the file belongs. The second replaces the parent folder
    // with a link to nowhere: reading finds no file, yet the folder cannot be made because the
    // name is taken.
    const std::tuple<std::function<void()>, std::string, std::string> faults[]{
        {[&] { std::filesystem::create_directories(cache); }, cache.string() + " cannot be read: Is a directory",
         "Can't write the game library to " + cache.string() + ": Is a directory"},
        {[&] { std::filesystem::create_symlink(folder.path / "nowhere", cache.parent_path()); },
         cache.string() + " cannot be read: No such file or directory",
         "Can't make the folder " + cache.parent_path().string() + " for the game library: File exists"},
    };
    for (const auto& [damage, logged, thrown] : faults) {
        SCOPED_TRACE(thrown);
        // Frees the name for the link and also removes what the last round left. `remove_all`
        // deletes a link itself and does not follow it.
        std::filesystem::remove_all(cache.parent_path());
        damage();
        EXPECT_THAT([&] { Start(); }, ThrowsText(thrown));
        EXPECT_THAT(errors.Take(), testing::Contains(HasSubstr(logged)));
        std::filesystem::remove_all(cache.parent_path());
        // Must succeed after the failed start, whose half-loaded game is still there and is ended
        // by this call.
        Start();
    }
}

TEST_F(LocalLibraryTest, FollowsTheSystemLanguageOrFallsBackToTheDefault) {
    fakeDevice->facts.language = "Ukrainian";
    Start();
    EXPECT_EQ(Controller().CurrentUrl(), "library/main_ru.json");

    ThePlayer().Settings().SetLocale("fr");
    // The language was saved with the old game, but the cache would still be used; the new version
    // code forces a fresh choice. The list has no "fr", so its default "en" is taken and also
    // written back to the settings.
    ++fakeDevice->facts.versionCode;
    Start();
    EXPECT_EQ(Controller().CurrentUrl(), MAIN_URL);
    EXPECT_EQ(ThePlayer().Settings().Locale(), "en");
}

TEST_F(LocalLibraryTest, BrokenShippedFilesStopTheLoading) {
    const std::tuple<const char*, const char*, std::string> faults[]{
        {"LibraryList.txt", "[", "shipped/LibraryList.txt is damaged: "},
        {"Library_en.bin", "plain",
         "the shipped library " + (folder.path / "shipped/Library_en.bin").string() + " cannot be read"},
        {"LibraryList.txt", R"({"response": {"localeDefault": "en"}})",
         "shipped/LibraryList.txt names no file for Library_en.bin"},
    };
    for (const auto& [file, text, message] : faults) {
        // Restores the files that the last round broke. It must also come before the damage,
        // because the first `Start` would otherwise ship by itself and repair it. No start
        // succeeds here, so there is no cache to hide the fault.
        Ship();
        folder.Write(std::string("shipped/") + file, text);
        EXPECT_THAT([&] { Start(); }, ThrowsText(message));
    }
}

TEST_F(LocalLibraryTest, AFailedWriteKeepsTheOldAddress) {
    Start();
    std::filesystem::remove(folder.path / CACHE_FILE);
    // A folder in place of the file makes the write fail. Unlike during loading, the failure is
    // logged and not thrown, and the stored address must still belong to the last library that was
    // written.
    std::filesystem::create_directory(folder.path / CACHE_FILE);
    LocalLibraryProvider::SaveLibrariesData(*Controller().CurrentData(), "library/new.json");
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("Save: HResult = ")));
    EXPECT_EQ(preferences->GetString("localLibraryUrl"), MAIN_URL);
}

} // namespace

} // namespace tallowby::test
