#pragma once

#include "match3/elements/box/BoxMech.h"

namespace tallowby::match3 {

/// Boxes that only boosters and tools damage.
class MetalBoxMech final : public BaseBoxMech {
public:
    MetalBoxMech() : BaseBoxMech(&BoardCell::metalBox) {}
};

} // namespace tallowby::match3
