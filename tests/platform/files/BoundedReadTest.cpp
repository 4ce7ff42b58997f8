#include "platform/files/BoundedRead.h"

#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Descriptor.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr size_t BOUND = 8;

/// The place of a read: files in a folder, and pipes whose write ends it holds open until it goes.
struct Place {
    TempFolder folder;
    std::vector<Descriptor> ends;
    std::jthread lateWriter;

    /// An anonymous pipe named as the shell names one; `closed` closes its write end once `bytes` are in.
    fs::path Pipe(std::string_view bytes, bool closed) {
        int pair[2];
        if (pipe2(pair, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        ends.emplace_back(pair[0]);
        Descriptor writer(pair[1]);
        if (write(writer.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("a short write");
        if (!closed)
            ends.push_back(std::move(writer));
        return fs::path("/dev/fd") / std::to_string(pair[0]);
    }
};

struct Case {
    const char* name;
    std::function<fs::path(Place&)> make;
    std::chrono::milliseconds deadline;
    /// What the read gives, or else a part of what its refusal says.
    std::optional<std::string> bytes;
    std::string refusal = {};
};

const Case CASES[] = {
    {"a file of the bound", [](Place& at) { return at.folder.Write("f", "12345678"); }, 100ms, "12345678"},
    {"an empty file", [](Place& at) { return at.folder.Write("f", ""); }, 100ms, ""},
    {"a file beyond it", [](Place& at) { return at.folder.Write("f", "123456789"); }, 100ms, {}, "more than 8 bytes"},
    {"a missing file", [](Place& at) { return at.folder.path / "none"; }, 100ms, {}, "No such file or directory"},
    {"a folder", [](Place& at) { return at.folder.path; }, 100ms, {}, "Is a directory"},
    {"a device", [](Place&) { return fs::path("/dev/zero"); }, 100ms, {}, "not a file or a pipe"},
    {"a pipe written and closed", [](Place& at) { return at.Pipe("{\"a\":1}", true); }, 100ms, "{\"a\":1}"},
    {"a pipe beyond the bound", [](Place& at) { return at.Pipe("123456789", true); }, 60s, {}, "more than 8 bytes"},
    {"a pipe written late",
     [](Place& at) {
         int pair[2];
         if (pipe2(pair, O_CLOEXEC) != 0)
             throw std::runtime_error("no pipe");
         at.ends.emplace_back(pair[0]);
         at.lateWriter = std::jthread([writer = pair[1]] {
             std::this_thread::sleep_for(50ms);
             (void)!write(writer, "12", 2);
             std::this_thread::sleep_for(50ms);
             (void)!write(writer, "34", 2);
             close(writer);
         });
         return fs::path("/dev/fd") / std::to_string(pair[0]);
     },
     60s, "1234"},
    {"a pipe left open",
     [](Place& at) { return at.Pipe("{}", false); },
     100ms,
     {},
     "the pipe was not written and closed within 0.1 s"},
    {"a named pipe nobody opens",
     [](Place& at) {
         const fs::path fifo = at.folder.path / "fifo";
         if (mkfifo(fifo.c_str(), 0600) != 0)
             throw std::runtime_error("no fifo");
         return fifo;
     },
     100ms,
     {},
     "the pipe was not written and closed within 0.1 s"},
};

/// What a read gave, or the message of its refusal.
struct Outcome {
    bool isRead = false;
    std::string text;
};

/// Nothing when the read has not ended within 30 s. It is left to itself then, on a thread that holds nothing of
/// the test's.
std::optional<Outcome> Read(const fs::path& path, ReadBounds bounds) {
    std::packaged_task<Outcome()> read([path, bounds] {
        try {
            return Outcome{true, ReadBounded(path, bounds)};
        } catch (const std::runtime_error& error) {
            return Outcome{false, error.what()};
        }
    });
    auto outcome = read.get_future();
    std::thread(std::move(read)).detach();
    if (outcome.wait_for(30s) != std::future_status::ready)
        return std::nullopt;
    return outcome.get();
}

TEST(ReadBounded, ReadsFilesAndPipesWithinTheirBoundsAndSaysWhyNot) {
    for (const Case& each : CASES) {
        Place at;
        const auto outcome = Read(each.make(at), {.maxBytes = BOUND, .pipeDeadline = each.deadline});
        if (!outcome) {
            ADD_FAILURE() << each.name << ": the read did not end within 30 s";
            continue;
        }
        EXPECT_EQ(outcome->isRead, each.bytes.has_value()) << each.name << ": " << outcome->text;
        if (each.bytes)
            EXPECT_EQ(outcome->text, *each.bytes) << each.name;
        else
            EXPECT_THAT(outcome->text, testing::HasSubstr(each.refusal)) << each.name;
    }
}

} // namespace
} // namespace tallowby::test
