// The number images of the system's numeric types, and the images of truth
// values, characters and English ordinal suffixes. Every result is a new plain
// string; the index range of each is given with the operation.
#pragma once

#include "base.hpp"
#include "formatted_io.hpp"
#include "plain_string.hpp"

#include <concepts>

namespace Base::IO {

// Signed_Image for Whole and Large: the digits (a minus sign when negative,
// no blank in front), grouped in threes with Symbol when Separate, filled to
// Width with blanks or zeros. Unfilled and ungrouped, the digits keep their
// decimal-image indices (a two-digit day is indexed 2 .. 3).
inline Plain_String Whole_Image(const Whole Item, const Whole Width, const bool Separate,
                                const char Symbol, const bool Zero_Fill) {
    return Formatted_IO::Signed_Image(Item, Width, Separate, Symbol, Zero_Fill);
}
inline Plain_String Large_Image(const Large Item, const Whole Width, const bool Separate,
                                const char Symbol, const bool Zero_Fill) {
    return Formatted_IO::Signed_Image(Item, Width, Separate, Symbol, Zero_Fill);
}

// Float_Image for Real, indexed from 1.
Plain_String Real_Image(Real Item, Whole Fore, Whole Aft, Whole Exp, bool Separate, char Symbol,
                        bool Zero_Fill);

// The same without zero fill. The calendar images every day number with
// Image (Day, 2, false, '_'), which stays off the heap.
inline Plain_String Image(const Whole Item, const Whole Width, const bool Separate,
                          const char Symbol) {
    return Whole_Image(Item, Width, Separate, Symbol, false);
}
inline Plain_String Image(const Large Item, const Whole Width, const bool Separate,
                          const char Symbol) {
    return Large_Image(Item, Width, Separate, Symbol, false);
}
Plain_String Image(Real Item, Whole Fore, Whole Aft, Whole Exp, bool Separate, char Symbol);

namespace detail {
Plain_String Truth_Image(bool Item);
Plain_String Character_Image(char Item);
} // namespace detail

// "True" (1 .. 4) or "False" (1 .. 5). Only a bool selects it: a pointer or
// a number must not turn into a truth value on the way in.
template <std::same_as<bool> Truth>
Plain_String Image(const Truth Item) {
    return detail::Truth_Image(Item);
}

// A character's image, indexed 1 .. its length: control codes as a caret
// form and their name ("^I  (HT)"), 127 and 128 .. 160 as three digits with
// the name where there is one ("130 (BPH)"), every other code between
// apostrophes. Only a char selects it, not a number.
template <std::same_as<char> Character>
Plain_String Image(const Character Item) {
    return detail::Character_Image(Item);
}

// The English ordinal ending of Item: "th" for 11, 12 and 13, otherwise by
// the last digit "st", "nd", "rd" or "th" (the sign plays no part). Indexed
// 1 .. 2.
Plain_String Suffix(Whole Item);

} // namespace Base::IO
