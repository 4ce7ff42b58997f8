#pragma once

#include <string>
#include <string_view>

namespace tallowby::platform {

/// Any bytes are accepted: what is not well-formed UTF-8 becomes the replacement character.
std::u32string DecodeUtf8(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);

} // namespace tallowby::platform
