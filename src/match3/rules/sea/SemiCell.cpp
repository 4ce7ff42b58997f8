#include "match3/rules/sea/SemiCell.h"

#include <fmt/format.h>

namespace tallowby::match3 {

std::string SemiCell::ToString() const {
    return fmt::format("({:.1f};{})", Row(), col);
}

} // namespace tallowby::match3
