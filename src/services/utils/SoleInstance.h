#pragma once

#include <stdexcept>

#include "platform/core/Singleton.h"

namespace tallowby {

/// A `Singleton` that refuses a second instance, and leaves the first one in place.
template <class T>
class SoleInstance : public Singleton<T> {
protected:
    explicit SoleInstance(const char* secondInstanceError) : SoleInstance(Check(secondInstanceError)) {}

private:
    struct Checked {};

    // Runs as an argument, so before the base class takes the instance slot.
    static Checked Check(const char* error) {
        if (Singleton<T>::TryInstance())
            throw std::logic_error(error);
        return {};
    }

    explicit SoleInstance(Checked) {}
};

} // namespace tallowby
