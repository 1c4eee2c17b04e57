// Laying numbers out in fields: Padded right-aligns a text in a field of a
// minimum width, and the two templates image a signed integer type (digit
// grouping in threes, blank or zero fill) and a floating-point type (Fore, Aft
// and Exp layout, grouping, fill, and a field of asterisks when the number
// cannot be laid out).
#pragma once

#include "plain_string.hpp"
#include "varying_strings.hpp"

#include <concepts>
#include <cstdint>
#include <limits>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace Formatted_IO {

namespace detail {

// Width - Item's length, checked: a width near the lowest 32-bit value must
// raise Constraint_Error, not wrap.
inline std::int32_t Pad_Of(const Plain_View Item, const std::int32_t Width,
                           const std::source_location where = std::source_location::current()) {
    return Checked_32(std::int64_t{Width} - Item.Length(), where);
}

// The fill in front of Item: Width characters indexed 1 .. Width.
Plain_String Filled(Plain_View Item, std::int32_t Width, bool Zero_Fill);

} // namespace detail

// Item right-aligned in at least Width characters: filled in front with
// blanks, or with '0' when Zero_Fill, indexed 1 .. Width; an Item as long as
// Width or longer comes back whole with its own indices. The fill looks at no
// character of Item (-5 in width 4 with zero fill is 00-5). Width - length
// outside the 32-bit range raises Constraint_Error.
inline Plain_String Padded(const Plain_View Item, const std::int32_t Width, const bool Zero_Fill) {
    if (detail::Pad_Of(Item, Width) > 0) return detail::Filled(Item, Width, Zero_Fill);
    return Plain_String(Item);
}

namespace detail {

// Padded for a text that is already owned: returned unchanged (no copy) when
// no fill is needed.
Plain_String Padded(Plain_String&& Item, std::int32_t Width, bool Zero_Fill);

// The digits of Item grouped in threes from the right with Symbol, the sign
// in front of the first group, padded to Width: the text that Separated gives
// for the digits of the decimal image, written here as the digits are made,
// in one pass on the stack, so that a grouped image costs little more than
// its digits.
template <std::signed_integral Number>
Plain_String Grouped_Image(const Number Item, const std::int32_t Width, const char Symbol,
                           const bool Zero_Fill) {
    using Magnitude = std::make_unsigned_t<Number>;
    Magnitude magnitude = Item < 0
                              ? static_cast<Magnitude>(Magnitude{0} - static_cast<Magnitude>(Item))
                              : static_cast<Magnitude>(Item);
    // The lowest 64-bit value grouped: a sign, 19 digits, 6 separators.
    char text[32];
    char* const end = text + sizeof text;
    char* first = end;
    int in_group = 0;
    do {
        if (in_group == 3) {
            *--first = Symbol;
            in_group = 0;
        }
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++in_group;
    } while (magnitude != 0);
    if (Item < 0) *--first = '-';
    return Formatted_IO::Padded(
        Plain_View(std::string_view(first, static_cast<std::size_t>(end - first))), Width,
        Zero_Fill);
}

Plain_String Float_Image(long double Item, std::int32_t Significant_Digits, std::int32_t Fore,
                         std::int32_t Aft, std::int32_t Exp, bool Separate, char Symbol,
                         bool Zero_Fill);

} // namespace detail

// The image of a signed integer: its digits, a minus sign when negative and
// no blank in front, grouped in threes with Symbol when Separate, then Padded
// to Width. Without grouping and fill the digits keep the indices they had in
// the decimal image: 2 .. D + 1 when not negative, 1 .. D + 1 when negative.
// Every other result is indexed from 1.
template <std::signed_integral Number>
Plain_String Signed_Image(const Number Item, const std::int32_t Width, const bool Separate,
                          const char Symbol, const bool Zero_Fill) {
    if (Separate) return detail::Grouped_Image(Item, Width, Symbol, Zero_Fill);
    const Decimal_Image_Text image = Decimal_Image_Of(Item);
    // Img, the image without its leading blank: the one blank stands at
    // index 1 exactly when the number is not negative, so the digits begin
    // at index 2.
    const std::size_t skip = Item < 0 ? 0 : 1;
    const Plain_View Img(image.Text().substr(skip), static_cast<std::int32_t>(skip + 1));
    return Padded(Img, Width, Zero_Fill);
}

// The image of a floating-point number in Fore characters before the point
// (at least), max(Aft, 1) digits after it and, when Exp > 0, an exponent of at
// least Exp characters after the E. The digits are exact: the value's binary
// expansion rounded once, a half away from zero, to the last digit shown, with
// digits beyond the type's decimal precision shown as 0. A value that cannot
// be laid out (Aft or Exp above 255, a text that does not fit its buffer)
// gives a field of asterisks instead. Separate groups the integer digits in
// threes and the fraction in fives. The result is indexed from 1.
// Negative Fore, Aft or Exp, and widths beyond the 32-bit range, raise
// Constraint_Error; memory that cannot be had raises Storage_Error.
template <std::floating_point Number>
Plain_String Float_Image(const Number Item, const std::int32_t Fore, const std::int32_t Aft,
                         const std::int32_t Exp, const bool Separate, const char Symbol,
                         const bool Zero_Fill) {
    static_assert(std::numeric_limits<Number>::digits <= 64,
                  "the digits are generated from a 64-bit significand");
    // Every floating type here widens exactly to long double.
    return detail::Float_Image(static_cast<long double>(Item),
                               std::numeric_limits<Number>::digits10, Fore, Aft, Exp, Separate,
                               Symbol, Zero_Fill);
}

} // namespace Formatted_IO
