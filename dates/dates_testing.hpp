// Test support for Dates: the conversion behind the Windows clock, so that a
// Windows test program can check it over dates the clock does not show today.
#pragma once

#include "dates.hpp"

#ifdef _WIN32
#include <windows.h>

namespace Dates::Testing {

// The system's local time record as the clock gives it.
Clock_Time Clock_Of(const SYSTEMTIME& time) noexcept;

} // namespace Dates::Testing
#endif
