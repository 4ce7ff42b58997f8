#pragma once

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/SystemServices.h"
#include "platform/async/FrameLoop.h"
#include "services/utils/JsonMapper.h"
#include "support/FakeDevice.h"
#include "support/TempFolder.h"

namespace tallowby::test {

/// A frame loop and the system services, on the real shipped content and a fresh persistent folder.
struct FuzzSystem {
    TempFolder folder;
    ManualClock clock;
    FrameLoop loop{clock};
    SystemServices system{loop, folder.path, {}, std::make_shared<FakeDevice>()};
};

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Refusing bad data with an exception is right; only crashes and undefined behaviour are findings.
bool Accepted(auto&& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

/// Whatever the game has read, it must be able to store and read back unchanged.
template <class T>
void RequireRoundTrip(const T& record) {
    const std::string text = JsonMapper::ToText(record);
    if (JsonMapper::ToText(JsonMapper::Parse<T>(text)) != text)
        std::abort();
}

} // namespace tallowby::test
