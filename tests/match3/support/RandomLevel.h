#pragma once

#include "match3/support/TestLevel.h"

namespace tallowby::match3 {

/// A level with holes, boosters and a random mix of elements; every fourth is a sea battle. Elements sometimes lie on
/// each other, on tiles or over holes, so some of these levels are refused.
TestLevel RandomLevel(int seed);

} // namespace tallowby::match3
