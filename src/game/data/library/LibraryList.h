#pragma once

#include "services/library/BaseLibraryList.h"

namespace tallowby::game {

/// The game's sixteen libraries.
class LibraryList final : public library::BaseLibraryList {
public:
    /// The first call makes the list, and with it every library's own instance.
    static LibraryList& Instance();

private:
    LibraryList();
};

} // namespace tallowby::game
