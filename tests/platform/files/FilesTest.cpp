/*
 * Checks through DiskCalls that WriteFile replaces a file in an order that survives a power cut,
 * and which failures to sync the folder it reports. The first test compares the complete list of
 * renames and syncs, and the second makes the folder's sync or its opening fail and looks at the
 * error and at what is left in the folder.
 */
#include "platform/files/Files.h"

#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "DiskCalls.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

TEST(WriteFile, SyncsTheFileBeforeItsRenameAndTheFolderAfter) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path / "record.json";
    const std::filesystem::path copy = folder.path / "record.json.previous";
    // A temporary file carries the writer's process id: record.json becomes record.json.PID.tmp
    // beside it.
    const std::string pid = std::to_string(getpid());
    const std::string temporary = file.string() + "." + pid + ".tmp";
    const std::string copyTemporary = copy.string() + "." + pid + ".tmp";
    struct Case {
        std::string name;
        std::filesystem::path keepOldAs;
        std::vector<std::string> calls;
    };
    // The content must be on the disk before the rename gives it the file's name, or a power cut
    // could leave the name on an empty file. The old content takes its own name only after the new
    // file is in place, and one sync of the folder then covers both renames.
    const std::vector<Case> cases{
        {"alone",
         {},
         {"sync " + temporary, "rename " + temporary + " " + file.string(), "sync " + folder.path.string()}},
        {"keeping the old one",
         copy,
         {"sync " + temporary, "rename " + temporary + " " + file.string(),
          "rename " + copyTemporary + " " + copy.string(), "sync " + folder.path.string()}},
    };
    for (const auto& [name, keepOldAs, calls] : cases) {
        // Comes before the watch starts, so that what it does stays out of the list.
        folder.Write("record.json", "old");
        const DiskCalls disk;
        EXPECT_FALSE(WriteFile(file, "new", keepOldAs)) << name;
        EXPECT_EQ(disk.Calls(), calls) << name;
        EXPECT_EQ(ReadFile(file), "new") << name;
    }
    EXPECT_EQ(ReadFile(copy), "old");
}

TEST(WriteFile, TellsOfAFolderThatCanNotBeSynced) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path / "record.json";
    struct Case {
        std::string name;
        std::function<void(DiskCalls&)> fault;
        int error;
    };
    // EIO and EMFILE are reported. EINVAL from the sync and EACCES from the opening count as
    // success, shown by an expected error of 0.
    const std::vector<Case> cases{
        {"a failing disk", [&](DiskCalls& disk) { disk.Fail("sync " + folder.path.string(), EIO); }, EIO},
        // Its saves are as safe as the file system makes them.
        {"a file system that syncs no folder",
         [&](DiskCalls& disk) { disk.Fail("sync " + folder.path.string(), EINVAL); }, 0},
        // The folder of a user who may change it but not list it (mode 0300) can't be opened to be synced.
        {"a folder that can't be listed", [&](DiskCalls& disk) { disk.FailOpens(folder.path.string(), EACCES); }, 0},
        {"a folder that can't be opened", [&](DiskCalls& disk) { disk.FailOpens(folder.path.string(), EMFILE); },
         EMFILE},
    };
    for (const auto& [name, fault, failure] : cases) {
        std::error_code error;
        {
            // The watch ends with this block, so the checks after it meet no injected failure.
            DiskCalls disk;
            fault(disk);
            error = WriteFile(file, "new " + name);
        }
        // Error codes are equal only if their categories are too: success is the default code, of
        // the system category, while a failure is expected in the generic one.
        EXPECT_EQ(error, std::error_code(failure, failure ? std::generic_category() : std::system_category())) << name;
        // Past undoing once renamed: the new content is in place, only not surely on the disk.
        EXPECT_EQ(ReadFile(file), "new " + name) << name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1)
            << name << ": a temporary file was left";
    }
}

} // namespace
} // namespace tallowby::test
