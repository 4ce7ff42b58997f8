#pragma once

#include <typeinfo>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

[[noreturn]] void ThrowNoInstance(const std::type_info& type);

/// Makes the most recently constructed `T` reachable through `T::Instance()`. It does not own it.
template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// Throws if there is none.
    static T& Instance() {
        if (!_instance)
            ThrowNoInstance(typeid(T));
        return *TryInstance();
    }
    static T* TryInstance() { return static_cast<T*>(_instance); }

protected:
    Singleton() { _instance = this; }
    ~Singleton() {
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline Singleton* _instance = nullptr;
};

} // namespace tallowby::platform
