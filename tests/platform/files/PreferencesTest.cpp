/*
 * Checks how Preferences saves, recovers and sets damage aside, using real files in a temporary
 * folder. Store and Stored each build a Preferences of their own, so every use of them goes
 * through a whole start and end. Most tests store "1" and then "2", which leaves 2 in the file and
 * 1 in its previous copy, so the value read back tells which of the two was used. They then damage
 * one or both, start again and look at the files; DiskCalls adds failures and shows the order of
 * writes.
 */
#include "platform/files/Preferences.h"

#include <csignal>
#include <functional>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include "DiskCalls.h"
#include "platform/core/Log.h"
#include "platform/core/ScopeGuard.h"
#include "platform/files/Files.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

struct PreferencesFile : testing::Test {
    // Never calls Save: the temporary object goes at the end of the statement, and its end saves
    // the change.
    void Store(const std::string& coins) { Preferences(file).SetString("coins", coins); }
    // Reads by a full start, which may itself recover the file or set damage aside. "none" means
    // that the key wasn't found.
    std::string Stored() { return Preferences(file).GetString("coins", "none"); }

    // Must stay before `file`, whose initial value is made from it.
    TempFolder folder;
    std::filesystem::path file = folder.path / "preferences.json";
};

TEST_F(PreferencesFile, KeepsUnsavedChangesAtTheEnd) {
    {
        Preferences preferences(file);
        preferences.SetString("gone", "soon");
        // Puts "gone" on the disk first, so that its deletion, too, has to be saved when the
        // object ends.
        preferences.Save();
        preferences.DeleteKey("gone");
        preferences.SetString("name", "Пират \"Bo\"");
        preferences.SetInt("port", -7);
    }
    const Preferences preferences(file);
    EXPECT_FALSE(preferences.HasKey("gone"));
    EXPECT_EQ(preferences.GetString("name"), "Пират \"Bo\"");
    EXPECT_EQ(preferences.GetInt("port"), -7);
    // The value is there but is no number, so the fallback is given.
    EXPECT_EQ(preferences.GetInt("name", 3), 3);
}

TEST_F(PreferencesFile, FallsBackOnThePreviousCopyWhenDamaged) {
    Store("1");
    Store("2");
    // JSON cut off in the middle of a key stands for a write that never finished.
    folder.Write("preferences.json", "{\"coi");

    EXPECT_EQ(Stored(), "1");
    // The first start put the copy in the damaged file's place, so the second reads a sound file.
    EXPECT_EQ(Stored(), "1") << "the recovery itself must last";
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.damaged"), "{\"coi");
}

TEST_F(PreferencesFile, ADamagedFileLeftInPlaceIsNeverKeptAsThePreviousCopy) {
    Store("1");
    Store("2");
    folder.Write("preferences.json", "{\"coi");
    {
        DiskCalls disk;
        // The previous copy fails to take the damaged file's place.
        disk.Fail("rename " + (folder.path / "preferences.json.previous").string() + " " + file.string(), EIO);
        // The value comes from the copy although the damaged file couldn't be replaced and still
        // sits at its name.
        Preferences preferences(file);
        EXPECT_EQ(preferences.GetString("coins"), "1");
        preferences.SetString("coins", "3");
        // An ordinary save keeps the file it replaces as the previous copy. Here that would put
        // the damaged bytes over the only sound copy, so "1" has to stay there.
        preferences.Save();
    }
    EXPECT_EQ(Stored(), "3");
    folder.Write("preferences.json", "{\"co");
    EXPECT_EQ(Stored(), "1") << "a second damage must find a sound copy to fall back on";
}

TEST_F(PreferencesFile, ADistrustedFileNeverTakesThePlaceOfThePreviousCopy) {
    Store("1");
    Store("2");
    Preferences preferences(file);
    EXPECT_EQ(preferences.GetPreviousString("coins"), "1");
    EXPECT_EQ(preferences.GetPreviousString("none"), std::nullopt);
    // The file holds 2 and the copy 1. The next save must not make a copy of the distrusted 2, so
    // the copy still says 1 afterwards.
    preferences.DistrustFile();
    preferences.SetString("coins", "3");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), "1");
    // The distrust ended with that save: the file now holds 3, and this save keeps it as the copy.
    preferences.SetString("coins", "4");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), "3") << "a sound file is kept as the copy again";
}

/// What is at each name beside the file: a link's target, or the file's bytes, or nothing.
std::map<std::string, std::string> Entries(const std::filesystem::path& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Links are asked about first, since reading one would give its target's bytes, or nothing
        // for a dangling one. A folder, or a file without read access, shows as "(can't be read)".
        found[name] = entry.is_symlink() ? "-> " + std::filesystem::read_symlink(entry.path()).string()
                                         : ReadFile(entry.path()).value_or("(can't be read)");
    }
    return found;
}

// The old name is removed first because a link can't be created over it. A relative target is
// resolved from the link's own folder, so a link to its own file name is a loop.
void Link(const std::filesystem::path& link, const std::filesystem::path& target) {
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
}

TEST_F(PreferencesFile, AFileThatCanNotBeReadIsSetAsideWhole) {
    const std::filesystem::path aside = folder.path / "preferences.json.damaged";
    // None of these gives any bytes to copy, so what sits at the name has to be moved aside as it
    // is.
    const std::vector<std::pair<std::string, std::function<void()>>> damages{
        {"a dangling link", [&] { Link(file, "nowhere.json"); }},
        {"a link to itself", [&] { Link(file, file.filename()); }},
        {"a file of no access", [&] { std::filesystem::permissions(file, std::filesystem::perms::none); }},
        {"a folder",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"a link to a folder",
         [&] {
             std::filesystem::create_directory(folder.path / "elsewhere");
             Link(file, "elsewhere");
         }},
    };
    for (const auto& [name, damage] : damages) {
        if (name == "a file of no access" && geteuid() == 0)
            continue; // The superuser reads it all the same.
        // Frees the name from the case before; otherwise the next damage would be set aside under
        // a numbered name.
        std::filesystem::remove(aside);
        Store("1");
        Store("2");
        damage();
        // Taken from the name itself, without following a link, to compare with what is found
        // aside after the start.
        const auto damaged = std::filesystem::symlink_status(file);
        EXPECT_EQ(Stored(), "1") << name;
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), damaged.type()) << name << ": not set aside as it was";
        EXPECT_EQ(std::filesystem::symlink_status(aside).permissions(), damaged.permissions()) << name;
        // The recovered file must be a real one, not something reached through the old link.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << name;
        EXPECT_EQ(Stored(), "1") << name << ": the recovery itself must last";
    }
}

TEST_F(PreferencesFile, NeitherCopyReadingLeavesBothAsTheyAre) {
    const std::filesystem::path copy = folder.path / "preferences.json.previous";
    // In each case the file is there but can't be used, and the copy is missing or can't be used
    // either. That differs from a file that is simply absent, which is an ordinary new start.
    const std::vector<std::pair<std::string, std::function<void()>>> damages{
        {"the file dangling, the copy a loop",
         [&] {
             Link(file, "nowhere.json");
             Link(copy, copy.filename());
         }},
        {"the file a loop, no copy",
         [&] {
             Link(file, file.filename());
             std::filesystem::remove(copy);
         }},
        {"the file no object, the copy dangling",
         [&] {
             folder.Write("preferences.json", "[]");
             Link(copy, "nowhere.json");
         }},
        {"both cut short",
         [&] {
             folder.Write("preferences.json", "{\"coi");
             folder.Write("preferences.json.previous", "{\"coins\": \"1");
         }},
        {"the file cut short, no copy",
         [&] {
             folder.Write("preferences.json", "{\"coi");
             std::filesystem::remove(copy);
         }},
        {"the file a folder, the copy a loop",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
             Link(copy, copy.filename());
         }},
    };
    for (const auto& [name, damage] : damages) {
        // The case before may have left a folder or a link at this name. The copy is removed at
        // the end of each round, so the two stores begin with neither.
        std::filesystem::remove_all(file);
        Store("1");
        Store("2");
        damage();
        const auto before = Entries(folder.path);
        {
            // The block also covers the object's end, which would normally save the pending
            // change. The folder is compared only after that, so this last attempt must leave it
            // alone too.
            Preferences preferences(file);
            EXPECT_TRUE(preferences.IsUnreadable()) << name;
            EXPECT_FALSE(preferences.HasKey("coins")) << name << ": a new start, with nothing of the damage";
            // A pending change, so that the saves below have something they must refuse to write.
            preferences.SetString("coins", "9");
            // The first call gives the reason and the second, refused for the same one, gives
            // nothing. Save throws even after the reason was told.
            EXPECT_NE(preferences.SaveTellingOnce(), std::nullopt) << name;
            EXPECT_EQ(preferences.SaveTellingOnce(), std::nullopt) << name << ": a refusal that goes on is told once";
            EXPECT_THROW(preferences.Save(), PreferencesError) << name;
        }
        EXPECT_EQ(Entries(folder.path), before) << name;
        std::filesystem::remove_all(copy);
    }
}

TEST_F(PreferencesFile, APreviousCopyThatCanNotBeReadIsSetAsideAndNeverReplaced) {
    Store("1");
    const std::filesystem::path copy = folder.path / "preferences.json.previous";
    // The file itself is sound, and only the copy's name is taken by a link to itself.
    Link(copy, copy.filename());
    {
        // Nothing is changed here, so its end saves nothing and has no reason to replace the copy.
        const Preferences unsaved(file);
        EXPECT_EQ(unsaved.GetPreviousString("coins"), std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(copy)) << "set aside before a save would replace it";
    // The save needs the copy's name for the old 1, so it first moves the link to ".damaged".
    Store("2");
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "preferences.json.previous.damaged"), copy.filename());
    EXPECT_EQ(Preferences(file).GetPreviousString("coins"), "1") << "the next save keeps a copy again";

    // One whose bytes are no object is copied aside before a save replaces it.
    folder.Write("preferences.json.previous", "{\"coins");
    // ".damaged" is taken by the link, so these bytes go to ".damaged.2". The save then keeps 2 as
    // the copy and writes 3.
    Store("3");
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.previous.damaged.2"), "{\"coins");
    EXPECT_EQ(Preferences(file).GetPreviousString("coins"), "2");

    // Beside a file deleted on purpose as well, and told as every other one set aside is.
    std::filesystem::remove(folder.path / "preferences.json.previous.damaged");
    // With no file there is nothing to recover, yet the link at the copy's name must be set aside
    // all the same. The name ".damaged", freed above, is used again although ".damaged.2" still
    // exists.
    std::filesystem::remove(file);
    Link(copy, copy.filename());
    std::vector<std::string> warnings;
    const Subscription listening = Log::Written().Subscribe([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning)
            warnings.push_back(entry.message);
    });
    Store("3");
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "preferences.json.previous.damaged"), copy.filename());
    // ElementsAre demands exactly one warning, with the copy's path, the reason and what was done.
    EXPECT_THAT(warnings,
                testing::ElementsAre(testing::AllOf(
                    testing::StartsWith(copy.string() + " can't be read (it is a link that can't be followed"),
                    testing::EndsWith(") and was set aside"))));
}

TEST_F(PreferencesFile, WhatWasSetAsideIsNeverReplacedNorWrittenThrough) {
    const TempFolder elsewhere;
    const auto outside = elsewhere.Write("notes.txt", "not the game's");
    Store("1");
    Store("2");
    folder.Write("preferences.json", "{\"coi");
    // The first name for damage is taken by a link out of the folder. Writing the bytes there
    // would follow it and overwrite the notes.
    Link(folder.path / "preferences.json.damaged", outside);
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(ReadFile(outside), "not the game's");
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "preferences.json.damaged"), outside);
    // A name that is taken, even by a link, is passed over for the next number.
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.damaged.2"), "{\"coi");

    // A second damage of each kind takes the next free name.
    Store("3");
    // The file now holds 4 and the copy 3, so the damage below falls back on 3.
    Store("4");
    folder.Write("preferences.json", "{\"co");
    EXPECT_EQ(Stored(), "3");
    // Recovery moved the copy into the file's place. This save makes a new copy, again 3, for the
    // next damage to fall back on.
    Store("5");
    Link(file, "nowhere.json");
    EXPECT_EQ(Stored(), "3");
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.damaged.2"), "{\"coi");
    EXPECT_EQ(ReadFile(folder.path / "preferences.json.damaged.3"), "{\"co");
    EXPECT_EQ(std::filesystem::read_symlink(folder.path / "preferences.json.damaged.4"), "nowhere.json");
}

TEST_F(PreferencesFile, LookingChangesNothingAndFindsWhatTheGameWould) {
    const std::filesystem::path copy = folder.path / "preferences.json.previous";
    // `found` is what "coins" reads as, both when only looking and at the full start after it.
    struct Case {
        std::string name;
        std::function<void()> damage;
        std::string found;
        bool isUnreadable = false;
    };
    // A missing file is a new start and not unreadable, even beside a copy that can't be read.
    // Only the last case, where both are there and neither can be parsed, counts as unreadable.
    const std::vector<Case> cases{
        {"the file cut short", [&] { folder.Write("preferences.json", "{\"coi"); }, "1"},
        {"the file a dangling link", [&] { Link(file, "nowhere.json"); }, "1"},
        {"the copy a dangling link", [&] { Link(copy, "nowhere.json"); }, "2"},
        {"the copy cut short", [&] { folder.Write("preferences.json.previous", "{\"coi"); }, "2"},
        {"the file missing, the copy a dangling link",
         [&] {
             std::filesystem::remove(file);
             Link(copy, "nowhere.json");
         },
         "none"},
        {"both cut short",
         [&] {
             folder.Write("preferences.json", "{\"coi");
             folder.Write("preferences.json.previous", "{\"coins\": \"1");
         },
         "none", true},
    };
    for (const auto& [name, damage, found, isUnreadable] : cases) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            std::filesystem::remove_all(entry.path());
        Store("1");
        Store("2");
        damage();
        // A full start sweeps such a file away. It is part of `before`, so the comparison below
        // shows that looking doesn't even tidy up.
        folder.Write("preferences.json.4194305.tmp", "left by a game stopped mid-write");
        const auto before = Entries(folder.path);
        {
            Preferences preferences(file, Preferences::Access::Look);
            EXPECT_EQ(preferences.GetString("coins", "none"), found) << name;
            EXPECT_EQ(preferences.IsUnreadable(), isUnreadable) << name;
            // The change can be made in memory, but neither Save nor the object's end may write
            // it.
            preferences.SetString("coins", "3");
            EXPECT_THROW(preferences.Save(), PreferencesError) << name;
        }
        EXPECT_EQ(Entries(folder.path), before) << name;
        // Comes after the comparison, because this full start does change the folder.
        EXPECT_EQ(Stored(), found) << name << ": the game's own start must find what the look foretold";
    }
}

TEST_F(PreferencesFile, WhatAStartSetsAsideReachesTheDisk) {
    const std::string copy = (folder.path / "preferences.json.previous").string();
    const std::string aside = (folder.path / "preferences.json.damaged").string();
    const std::string syncFolder = "sync " + folder.path.string();
    // The inner function keeps its own copy of the name, as it runs long after this call has
    // returned and its argument is gone.
    const auto cutShort = [&](const std::string& name) { return [&, name] { folder.Write(name, "{\"coi"); }; };
    struct Case {
        std::string name;
        std::function<void()> damage;
        std::vector<std::string> calls;
        // A folder sync that fails, and the warning that says so.
        std::string failing = {};
        std::string warning = {};
    };
    // Bytes copied aside are synced, and then the folder, before the copy is renamed over the
    // damaged file: in the other order a power cut could lose them. For a dangling link both
    // renames start from the copy's name, so the first has to swap the two for the second to find
    // the link there. A damaged copy beside a sound file is only duplicated, with no rename.
    const std::vector<Case> cases{
        {"the file cut short",
         cutShort("preferences.json"),
         {"sync " + aside, syncFolder, "rename " + copy + " " + file.string(), syncFolder}},
        // The copy's bytes are on the disk: only its name might not last a power cut, which a start mends again.
        {"the file cut short, its copy's folder not synced",
         cutShort("preferences.json"),
         {"sync " + aside, syncFolder, "rename " + copy + " " + file.string(), syncFolder},
         syncFolder,
         folder.path.string() + " can't be synced (Input/output error): " + aside + " may be lost after a power cut"},
        {"the file a dangling link",
         [&] { Link(file, "nowhere.json"); },
         {"rename " + copy + " " + file.string(), "rename " + copy + " " + aside, syncFolder}},
        {"the copy cut short", cutShort("preferences.json.previous"), {"sync " + copy + ".damaged", syncFolder}},
        {"the copy cut short, its copy's folder not synced",
         cutShort("preferences.json.previous"),
         {"sync " + copy + ".damaged", syncFolder},
         syncFolder,
         folder.path.string() + " can't be synced (Input/output error): " + copy + ".damaged" +
             " may be lost after a power cut"},
        {"the file missing, the copy a dangling link",
         [&] {
             std::filesystem::remove(file);
             Link(copy, "nowhere.json");
         },
         {"rename " + copy + " " + copy + ".damaged", syncFolder}},
    };
    for (const auto& [name, damage, calls, failing, warning] : cases) {
        // Starts each case from an empty folder, so that the first free name for damage is the
        // same every time.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            std::filesystem::remove_all(entry.path());
        Store("1");
        Store("2");
        damage();
        std::vector<std::string> warnings;
        // Only warnings about syncing are gathered, since a start also warns of what it sets
        // aside.
        const Subscription listening = Log::Written().Subscribe([&](const LogEntry& entry) {
            if (entry.level == LogLevel::Warning && entry.message.find("can't be synced") != std::string::npos)
                warnings.push_back(entry.message);
        });
        // Declared outside the block so that it outlives the watch: the start is recorded, while
        // the save further down is not.
        std::optional<Preferences> preferences;
        {
            DiskCalls disk;
            // The failure is used up by the first sync of the folder, so a second one in the same
            // start succeeds.
            if (!failing.empty())
                disk.Fail(failing, EIO);
            preferences.emplace(file);
            EXPECT_EQ(disk.Calls(), calls) << name;
        }
        EXPECT_EQ(warnings, warning.empty() ? std::vector<std::string>() : std::vector{warning}) << name;
        // What was set aside is the player's to have, and saves go on.
        preferences->SetString("coins", "3");
        // A folder sync that failed at the start costs a warning and nothing more; it must not
        // make the preferences refuse to save.
        EXPECT_NO_THROW(preferences->Save()) << name;
    }
}

TEST_F(PreferencesFile, ADeletedFileLeavesNoCopyToFallBackOn) {
    Store("1");
    Store("2");
    // The stores left a copy with 1. A file that is gone counts as deleted on purpose and not as
    // damaged, so the old value must not come back.
    std::filesystem::remove(file);
    Preferences preferences(file);
    EXPECT_EQ(preferences.GetPreviousString("coins"), std::nullopt);
    // Another key than "coins", so that a "coins" found in the copy could come only from the old
    // stores.
    preferences.SetString("other", "x");
    preferences.Save();
    EXPECT_EQ(preferences.GetPreviousString("coins"), std::nullopt) << "the first save replaced the old game's copy";
}

TEST_F(PreferencesFile, SweepsAwayTheTemporaryFilesOfSavesCutShort) {
    Store("1");
    // Beyond the largest process id that Linux hands out, so that no process has it.
    const std::string stale = "preferences.json.4194305.tmp";
    const std::string mine = "preferences.json." + std::to_string(getpid()) + ".tmp";
    // The parent process is surely running, so a file with its id may belong to a save still under
    // way and has to stay.
    const std::string running = "preferences.json." + std::to_string(getppid()) + ".tmp";
    // Apart from the running one, these don't fit the pattern: no temporary ending, no number
    // before it, no id at all, or another file's name.
    const std::vector<std::string> others{"preferences.json.previous", "preferences.json.x1.tmp",
                                          "preferences.json.tmp", "settings.json.4194305.tmp", running};
    for (const std::string& name : others)
        folder.Write(name, "{}");
    folder.Write(stale, "{\"co");
    folder.Write(mine, "{\"co");

    // The start inside Stored does the sweeping.
    EXPECT_EQ(Stored(), "1");
    EXPECT_FALSE(std::filesystem::exists(folder.path / stale));
    EXPECT_FALSE(std::filesystem::exists(folder.path / mine)) << "left by an earlier game of the same process id";
    for (const std::string& name : others)
        EXPECT_TRUE(std::filesystem::exists(folder.path / name)) << name;
}

TEST_F(PreferencesFile, SurvivesAWriteThatFailsHalfway) {
    Store("1");
    const std::string large(10'000, '9');
    // Outlives the failed save on purpose: the change stays pending in it and is saved again at
    // the end.
    Preferences preferences(file);
    preferences.SetString("coins", large);
    {
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        // Lifts the limit again at the end of the block, before anything else is written. Only the
        // soft limit is lowered, as a process without privileges could not raise the hard one
        // again.
        const ScopeGuard restore([&] { setrlimit(RLIMIT_FSIZE, &original); });
        const rlimit small{1000, original.rlim_max};
        // Passing the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
        // the write returns an error instead, after at most 1000 of the 10,000 bytes.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_THROW(preferences.Save(), PreferencesError);
    }
    EXPECT_EQ(Stored(), "1");
    // One store makes no previous copy, so the file itself is the only entry expected.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "a partial file was left";

    preferences.Save();
    EXPECT_EQ(Stored(), large);
}

TEST_F(PreferencesFile, ASaveWhoseFolderIsNotSyncedSaysWhatFailed) {
    Store("1");
    Preferences preferences(file);
    preferences.SetString("coins", "2");
    {
        DiskCalls disk;
        // The folder is synced after the rename, so the new content is already in place when this
        // fails.
        disk.Fail("sync " + folder.path.string(), EIO);
        try {
            preferences.Save();
            // Reached only if Save didn't throw.
            ADD_FAILURE() << "the save was told to have lasted";
        } catch (const PreferencesError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Can't make sure that " + file.string() + " lasts: it was written, but " + folder.path.string() +
                          " can't be synced (Input/output error), so a power cut may undo the save");
        }
    }
    // Looks without a full start, so that the check itself changes nothing. The 2 is there
    // although the save was reported as failed.
    EXPECT_EQ(Preferences(file, Preferences::Access::Look).GetString("coins"), "2");
    // The retry writes it again, and keeps what the failed save wrote as the previous copy.
    preferences.Save();
    // Nothing was set since the failure, so the save must still count the change as pending. The
    // file it replaces already holds 2, and this becomes the copy in place of 1.
    EXPECT_EQ(preferences.GetPreviousString("coins"), "2");
}

} // namespace
} // namespace tallowby::test
