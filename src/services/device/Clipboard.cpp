/*
 * Hands text to the device bridge through one `IClipboard`, which `Clipboard::Push` creates on
 * first use and keeps.
 */
#include "services/device/Clipboard.h"

#include "platform/device/Device.h"

namespace tallowby::device {

void AndroidClipboard::Push(const std::string& message) {
    Device::Instance().SetClipboardText(message);
}

void Clipboard::Push(const std::string& message) {
    static const auto clipboard = ClipboardFactory::Create();
    clipboard->Push(message);
}

} // namespace tallowby::device
