// Shared by the string library's tests.
#pragma once

#include "plain_string_checks.hpp"
#include "varying_strings.hpp"

#include <cstdint>

// A bounded string of capacity N holding text.
template <std::int32_t N>
Varying_Strings::Varying_String<N> Holding(const Plain_View text) {
    Varying_Strings::Varying_String<N> result;
    Varying_Strings::Assign(result, text);
    return result;
}
