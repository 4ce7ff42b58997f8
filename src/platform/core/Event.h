#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Guarded.h"
#include "platform/core/Object.h"

namespace tallowby::platform {

namespace detail {
struct Connection {
    bool connected = true;
    const Object* owner = nullptr;
    Lifetime ownerLifetime;

    bool IsLive() const { return connected && (!owner || ownerLifetime.IsAlive()); }
};
} // namespace detail

/// Keeps one handler subscribed until it is destroyed, reset or assigned to.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::Connection> connection) : _connection(std::move(connection)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        Reset();
        _connection = std::move(other._connection);
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (const auto connection = std::exchange(_connection, {}).lock())
            connection->connected = false;
    }
    explicit operator bool() const { return !_connection.expired(); }

private:
    std::weak_ptr<detail::Connection> _connection;
};

/// A list of handlers, called in the order of subscribing.
///
/// A handler may subscribe, unsubscribe or destroy the event itself: one added during a dispatch waits for the next,
/// one removed is not called any more. An error leaving a handler is logged and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribed for as long as the result is kept.
    Subscription Subscribe(Handler handler) { return Subscription(Add(std::move(handler))); }

    /// Subscribed until `owner` is destroyed or passed to `Unsubscribe`.
    void Subscribe(const Object* owner, Handler handler) {
        const auto entry = Add(std::move(handler));
        entry->owner = owner;
        entry->ownerLifetime = owner->GetLifetime();
    }

    /// `button->clicked.Subscribe(this, &Shop::OnBuy)`
    template <class Owner, class Class, class Result, class... Parameters>
    void Subscribe(Owner* owner, Result (Class::*method)(Parameters...)) {
        Subscribe(owner, [owner, method](Args... args) { (void)(owner->*method)(args...); });
    }

    void Unsubscribe(const Object* owner) {
        for (const auto& entry : _entries)
            if (entry->owner == owner)
                entry->connected = false;
    }

    void Clear() {
        for (const auto& entry : std::exchange(_entries, {}))
            entry->connected = false;
    }

    bool HasHandlers() {
        DropDeadEntries();
        return !_entries.empty();
    }

    void Invoke(Args... args) {
        if (!HasHandlers())
            return;
        for (const auto snapshot = _entries; const auto& entry : snapshot)
            if (entry->IsLive())
                Guarded([&] { entry->handler(args...); });
    }

private:
    struct Entry : detail::Connection {
        Handler handler;
    };

    std::shared_ptr<Entry> Add(Handler handler) {
        DropDeadEntries();
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        _entries.push_back(entry);
        return entry;
    }

    void DropDeadEntries() {
        // Freed only once the list is whole again, since a handler's captures may reach back into this event.
        std::vector<std::shared_ptr<Entry>> dead;
        for (auto& entry : _entries)
            if (!entry->IsLive())
                dead.push_back(std::move(entry));
        if (!dead.empty())
            std::erase(_entries, nullptr);
    }

    std::vector<std::shared_ptr<Entry>> _entries;
};

} // namespace tallowby::platform
