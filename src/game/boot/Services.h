#pragma once

#include <memory>
#include <vector>

#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Owns the services that last for the whole run, and destroys them in the reverse of the order of their making.
/// Everyone else reaches a service through its own `Instance()`.
class Services final : public Singleton<Services> {
public:
    Services() = default;
    ~Services() {
        while (!_services.empty())
            _services.pop_back();
    }

    template <class T, class... Args>
    static T& Make(Args&&... args) {
        const auto service = std::make_shared<T>(std::forward<Args>(args)...);
        Instance()._services.push_back(service);
        return *service;
    }

private:
    std::vector<std::shared_ptr<void>> _services;
};

} // namespace tallowby::game
