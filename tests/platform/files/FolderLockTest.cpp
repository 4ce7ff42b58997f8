/*
 * Checks that a FolderLock keeps a second one off the same folder, whom its refusal names, and
 * what it does when something else sits at the lock file's name. Both holder and contender live in
 * this process, so the lock has to work within one process as well as between several.
 */
#include "platform/files/FolderLock.h"

#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST(FolderLock, HoldsTheFolderUnderEveryNameUntilItGoes) {
    const TempFolder folder;
    // The link lies beside the temporary folder, not in it, and so is removed by hand at the end.
    const fs::path link = folder.path.string() + "-link";
    fs::create_directory_symlink(folder.path, link);
    // Goes up and back down to the same folder, so a comparison of path texts alone would take it
    // for another one.
    const fs::path roundabout = folder.path / ".." / folder.path.filename();
    {
        const FolderLock lock(folder.path);
        const std::string holder = "in use by process " + std::to_string(getpid());
        for (const fs::path& name : {folder.path, link, roundabout})
            EXPECT_THAT([&] { FolderLock{name}; }, ThrowsMessage<std::runtime_error>(HasSubstr(holder))) << name;
    }
    EXPECT_NO_THROW(FolderLock{link}) << "the lock goes with its holder";
    fs::remove(link);
}

TEST(FolderLock, NamesNoHolderThatIsGone) {
    const TempFolder folder;
    const FolderLock lock(folder.path);
    // A holder that could not write its own id, say on a lock file left by another user, leaves an earlier one's.
    const pid_t gone = fork();
    // _exit ends the child at once, without running the destructors of the lock and the folder it
    // shares with the parent.
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process id and would pass for a
    // living one.
    waitpid(gone, nullptr, 0);
    // Puts the ended process's id where the holder's stood, while `lock` still holds the folder.
    // The refusal must then say that the folder is in use without naming a process.
    folder.Write(FolderLock::FILE_NAME, std::to_string(gone) + "\n");
    EXPECT_THAT([&] { FolderLock{folder.path}; },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("is in use;"), Not(HasSubstr("by process")))));
}

TEST(FolderLock, LeavesAnythingButAFileInItsPlaceAsItIs) {
    const TempFolder folder;
    const fs::path file = folder.path / FolderLock::FILE_NAME;
    const fs::path elsewhere = folder.Write("elsewhere", "kept");
    // A folder, a link to a file, a link to nothing, a named pipe and a socket. Opening these
    // carelessly could write through the first link, create the target of the second or wait on
    // the pipe.
    const std::vector<std::function<void()>> obstacles{
        [&] { fs::create_directory(file); },
        [&] { fs::create_symlink(elsewhere, file); },
        [&] { fs::create_symlink(folder.path / "nothing", file); },
        [&] { mkfifo(file.c_str(), 0644); },
        [&] {
            sockaddr_un address{.sun_family = AF_UNIX};
            // One byte less than the field holds is copied, which leaves the null that the zeroed
            // address already has. The socket's name stays in the folder after its descriptor is
            // closed.
            file.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
            const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
            ASSERT_EQ(bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        },
    };
    for (size_t i = 0; i < obstacles.size(); ++i) {
        obstacles[i]();
        // Each says what to do, never a bare error of the system's.
        EXPECT_THAT([&] { FolderLock{folder.path}; },
                    ThrowsMessage<std::runtime_error>(
                        HasSubstr(fmt::format("cannot lock the data folder {}: {}: not a regular file; remove it",
                                              folder.path.string(), FolderLock::FILE_NAME))))
            << i;
        // Asks about the name itself, as following the link to "elsewhere" would find a regular
        // file.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file))) << i;
        // Frees the name for the next obstacle; for a link, this removes the link and not its
        // target.
        fs::remove(file);
    }
    EXPECT_EQ(ReadFile(elsewhere), "kept");
    EXPECT_FALSE(fs::exists(folder.path / "nothing"));
}

} // namespace
} // namespace tallowby::test
