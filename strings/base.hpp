// The system's three numeric types.
#pragma once

#include <cstdint>

namespace Base {

using Whole = std::int32_t;
using Large = std::int64_t;
// 18 significant digits: the 80-bit extended format (64-bit significand).
using Real = long double;

static_assert(sizeof(Real) >= 10, "Real needs the x86 extended format");

} // namespace Base
