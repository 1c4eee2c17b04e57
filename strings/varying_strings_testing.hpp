// What the tests of the string library look at and provoke beyond its public
// operations: the buffer of a dynamic string, the interning list, and a heap
// that runs out on demand. Not for use by the program.
#pragma once

#include "varying_strings.hpp"

#include <cstdint>
#include <vector>

namespace Varying_Strings::Testing {

// Makes the unit's own heap requests on the calling thread fail as if the
// heap were exhausted: the request after `successes` further ones fails, once.
// A negative count takes back a failure that has not happened yet.
// The unit's heap requests are a dynamic string's buffer, the copies of the
// interning list and the texts of its results.
void Fail_Allocation(int successes = 0) noexcept;

bool Has_Buffer(const Dynamic_String& item) noexcept;
// 0 without a buffer, else the buffer's size.
std::int32_t Capacity(const Dynamic_String& item) noexcept;
// Where the buffer lies, to tell a kept buffer from a replaced one.
const char* Buffer_Address(const Dynamic_String& item) noexcept;

// The interning list from its head, and the node its cursor is on (null
// before the first call).
std::vector<String_Pointer> Interned();
String_Pointer Cursor() noexcept;
// Empties the list. Every pointer it gave out is left dangling: only for
// tests that own the list.
void Forget_Interned() noexcept;

} // namespace Varying_Strings::Testing
