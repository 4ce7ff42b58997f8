/*
 * Formats displacements as text, with a comma between whole components and a semicolon between
 * fractional ones.
 */
#include "match3/core/grid/GridVector.h"

#include <fmt/format.h>

namespace tallowby::match3 {

std::string GridVector::ToString() const {
    return fmt::format("({},{})", deltaRow, deltaCol);
}
std::string GridVectorF::ToString() const {
    return fmt::format("({};{})", deltaRow, deltaCol);
}

} // namespace tallowby::match3
