#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// A shared flag that says whether one object still exists. It outlives the object.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime& other) : _flag(other._flag) {
        if (_flag)
            ++_flag->holders;
    }
    Lifetime(Lifetime&& other) noexcept : _flag(std::exchange(other._flag, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(_flag, other._flag);
        return *this;
    }
    ~Lifetime() {
        if (_flag && --_flag->holders == 0)
            delete _flag;
    }

    bool IsAlive() const { return _flag && _flag->alive; }

private:
    friend class Object;

    // Counted by hand, as everything runs on one thread and these are copied all the time.
    struct Flag {
        int holders = 1;
        bool alive = true;
    };
    Flag* _flag = nullptr;
};

/// The base of whatever is pointed at by a `Ref`, owns event handlers or runs tasks.
///
/// An object that runs tasks must be made with `std::make_shared`: each of its member coroutines then keeps it in
/// memory until that coroutine ends.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() { _lifetime._flag = new Lifetime::Flag; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDestroyed(); }

    bool IsDestroyed() const { return !_lifetime.IsAlive(); }
    const Lifetime& GetLifetime() const { return _lifetime; }

protected:
    /// Makes every `Ref` to this object test false and silences its event handlers.
    void MarkDestroyed() { _lifetime._flag->alive = false; }

private:
    Lifetime _lifetime;
};

[[noreturn]] void ThrowDeadRef(bool wasSet, const std::type_info& refType);

/// A pointer that does not own: it tests false once its object is destroyed, and throws when followed then.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _lifetime(object ? object->GetLifetime() : Lifetime()) {}
    Ref(T& object) : Ref(&object) {}
    /// Points at a member or an interface of the object whose lifetime is given.
    Ref(T* part, Lifetime lifetime) : _object(part), _lifetime(std::move(lifetime)) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : _object(other.Get()), _lifetime(other.GetLifetime()) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& object) : Ref(Ref<U>(object.get())) {}

    /// The object, or null once it is gone.
    T* Get() const { return _lifetime.IsAlive() ? _object : nullptr; }
    const Lifetime& GetLifetime() const { return _lifetime; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const {
        if (T* object = Get())
            return object;
        ThrowDeadRef(_object != nullptr, typeid(Ref));
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a `U`, or an empty reference if it is none.
    template <class U>
    Ref<U> As() const {
        return {dynamic_cast<U*>(Get()), _lifetime};
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    T* _object = nullptr;
    Lifetime _lifetime;
};

} // namespace tallowby::platform
