#include "platform/files/Files.h"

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
    const std::string pid = std::to_string(getpid());
    const std::string temporary = file.string() + "." + pid + ".tmp";
    const std::string copyTemporary = copy.string() + "." + pid + ".tmp";
    struct Case {
        std::string name;
        std::filesystem::path keepOldAs;
        std::vector<std::string> calls;
    };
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
    // A file system that can't sync a folder says so with EINVAL, and its saves are as safe as it makes them.
    for (const int failure : {EIO, EINVAL}) {
        DiskCalls disk;
        disk.Fail("sync " + folder.path.string(), failure);
        const std::error_code error = WriteFile(file, "new " + std::to_string(failure));
        EXPECT_EQ(error, failure == EINVAL ? std::error_code() : std::error_code(failure, std::generic_category()));
        // Past undoing once renamed: the new content is in place, only not surely on the disk.
        EXPECT_EQ(ReadFile(file), "new " + std::to_string(failure));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1)
            << "a temporary file was left";
    }
}

} // namespace
} // namespace tallowby::test
