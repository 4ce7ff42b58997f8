#pragma once

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace tallowby::platform {

/// Owns a POSIX file or socket descriptor. A negative one, as a failed call returns it, tests false.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : _descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : _descriptor(std::exchange(other._descriptor, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(_descriptor, other._descriptor);
        return *this;
    }
    ~Descriptor() {
        if (*this) {
            close(_descriptor);
        }
    }

    explicit operator bool() const { return _descriptor >= 0; }
    int Get() const { return _descriptor; }

private:
    int _descriptor;
};

/// Opens /dev/null in the place of each of standard input, output and error that the process was started without, as
/// with `2>&-`. Call it first: otherwise the next file opened takes that number, and whatever is written there, the log
/// say, goes into that file.
inline void OpenClosedStandardStreams() {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR); // The lowest number free, which is this one.
}

} // namespace tallowby::platform
