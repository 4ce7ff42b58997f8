#pragma once

#include <utility>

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

} // namespace tallowby::platform
