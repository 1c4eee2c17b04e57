/*
 * Builds text images for the numeric layer's values: real numbers go through
 * Formatted_IO::Float_Image, while truth values, characters and ordinal suffixes are built here
 * from fixed text. Character names come from two constant tables indexed by the character code.
 * Each call returns a fresh Plain_String and keeps no state between calls.
 */
#include "base_io.hpp"

#include <array>
#include <string>
#include <string_view>

namespace Base::IO {

// Passes every argument unchanged to Float_Image, so the field layout and the asterisk field for a
// number that cannot be laid out come from there.
Plain_String Real_Image(const Real Item, const Whole Fore, const Whole Aft, const Whole Exp,
                        const bool Separate, const char Symbol, const bool Zero_Fill) {
    return Formatted_IO::Float_Image(Item, Fore, Aft, Exp, Separate, Symbol, Zero_Fill);
}

Plain_String Image(const Real Item, const Whole Fore, const Whole Aft, const Whole Exp,
                   const bool Separate, const char Symbol) {
    // Image is Real_Image with Zero_Fill fixed to false, so the field is filled with blanks.
    return Real_Image(Item, Fore, Aft, Exp, Separate, Symbol, false);
}

namespace {

// The ASCII names of the control codes 0 .. 31.
constexpr std::array<std::string_view, 32> Control_Names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// The C1 names of codes 128 .. 160 (NBSP for the no-break space); 128, 129,
// 132 and 153 have none.
constexpr std::array<std::string_view, 33> High_Names = {
    "",    "",    "BPH", "NBH", "",    "NEL", "SSA", "ESA", "HTS", "HTJ", "VTS",
    "PLD", "PLU", "RI",  "SS2", "SS3", "DCS", "PU1", "PU2", "STS", "CCH", "MW",
    "SPA", "EPA", "SOS", "",    "SCI", "CSI", "ST",  "OSC", "PM",  "APC", "NBSP"};

} // namespace

namespace detail {

Plain_String Truth_Image(const bool Item) {
    if (Item) return "True";
    return "False";
}

Plain_String Character_Image(const char Item) {
    const auto code = static_cast<unsigned char>(Item);
    std::string image;
    // Adding 64 to a code below 32 gives its caret letter, so code 9 becomes "^I" followed by two
    // blanks and "(HT)" from Control_Names.
    if (code < 32) {
        image = {'^', static_cast<char>(code + 64), ' ', ' ', '('};
        image += Control_Names[code];
        image += ')';
    } else if (code == 127) {
        image = "127 (DEL)";
    } else if (code >= 128 && code <= 160) {
        image = std::to_string(code);
        // High_Names starts at code 128, and an empty entry leaves only the digits, so code 128
        // gives "128" with no name.
        if (const std::string_view name = High_Names[code - 128U]; !name.empty()) {
            image += " (";
            image += name;
            image += ')';
        }
    } else {
        // Every other code, 32 .. 126 and 161 .. 255, is the byte itself between apostrophes.
        image = {'\'', Item, '\''};
    }
    return Plain_String(std::move(image));
}

} // namespace detail

Plain_String Suffix(const Whole Item) {
    if (Item == 11 || Item == 12 || Item == 13) return "th";
    // The last digit of the decimal image; the remainder takes the sign of
    // Item, so its magnitude is taken, never Item's own.
    const Whole remainder = Item % 10;
    // For Item -22 the remainder is -2, and its magnitude 2 selects "nd".
    switch (remainder < 0 ? -remainder : remainder) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace Base::IO
