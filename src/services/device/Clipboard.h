/*
 * Callers use the static `Clipboard::Push`, while `ClipboardFactory` alone decides which
 * implementation serves them.
 */
#pragma once

#include <memory>
#include <string>

namespace tallowby::device {

class IClipboard {
public:
    // The factory's result is destroyed through this interface, so the destructor must be virtual.
    virtual ~IClipboard() = default;
    virtual void Push(const std::string& message) = 0;
};

/// Writes through the platform's device bridge.
class AndroidClipboard final : public IClipboard {
public:
    void Push(const std::string& message) override;
};

struct ClipboardFactory {
    static std::unique_ptr<IClipboard> Create() { return std::make_unique<AndroidClipboard>(); }
};

struct Clipboard {
    static void Push(const std::string& message);
};

} // namespace tallowby::device
