#include "platform/files/BoundedRead.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Descriptor.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::runtime_error Failure(std::error_code error) {
    return std::runtime_error(error.message());
}

std::runtime_error LastFailure() {
    return Failure({errno, std::generic_category()});
}

/// Until the pipe has bytes to read or its writer has closed it; throws at the deadline.
void AwaitPipe(int pipe, Clock::time_point deadline, std::chrono::milliseconds allowed) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{.fd = pipe, .events = POLLIN, .revents = 0};
        const int ready = left.count() > 0 ? poll(&wait, 1, static_cast<int>(left.count())) : 0;
        if (ready > 0)
            return;
        if (ready == 0)
            throw std::runtime_error(
                fmt::format("the pipe was not written and closed within {:g} s", allowed.count() / 1000.0));
        if (errno != EINTR)
            throw LastFailure();
    }
}

} // namespace

std::string ReadBounded(const fs::path& path, ReadBounds bounds) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error)
        throw Failure(error);
    if (fs::is_directory(status))
        throw Failure(std::make_error_code(std::errc::is_a_directory));
    const bool isPipe = fs::is_fifo(status);
    if (!isPipe && !fs::is_regular_file(status))
        throw std::runtime_error("not a file or a pipe");

    // A pipe's blocking open would wait, with no end, for a writer that may never come; its wait is bounded below.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | (isPipe ? O_NONBLOCK : 0)));
    if (!file)
        throw LastFailure();
    struct stat opened{};
    if (fstat(file.Get(), &opened) != 0)
        throw LastFailure();
    // What was opened may have taken the place of what was looked at.
    if (isPipe ? !S_ISFIFO(opened.st_mode) : !S_ISREG(opened.st_mode))
        throw std::runtime_error("not a file or a pipe");

    const auto tooLarge = [&] { return std::runtime_error(fmt::format("more than {} bytes", bounds.maxBytes)); };
    if (!isPipe && static_cast<unsigned long long>(opened.st_size) > bounds.maxBytes)
        throw tooLarge();
    const Clock::time_point deadline = Clock::now() + bounds.pipeDeadline;
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        if (isPipe)
            AwaitPipe(file.Get(), deadline, bounds.pipeDeadline);
        // One byte beyond the bound tells a file of exactly that size from a larger one.
        const size_t wanted = std::min(chunk.size(), bounds.maxBytes + 1 - bytes.size());
        const ssize_t count = read(file.Get(), chunk.data(), wanted);
        if (count == 0)
            return bytes;
        if (count > 0)
            bytes.append(chunk.data(), static_cast<size_t>(count));
        else if (errno != EINTR && errno != EAGAIN)
            throw LastFailure();
        if (bytes.size() > bounds.maxBytes)
            throw tooLarge();
    }
}

} // namespace tallowby::platform
