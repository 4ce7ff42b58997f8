#pragma once

namespace tallowby {
namespace platform {}

// The platform's types are the vocabulary of every layer above it, which may therefore use them unqualified.
using namespace platform;
} // namespace tallowby
