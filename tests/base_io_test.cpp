/*
 * Checks the image functions of Base::IO for integers of both widths, truth values, characters and
 * ordinal suffixes, each against an expected text and its first and last indices through Holds.
 * One table of integer cases drives both Whole_Image and Large_Image, and the cases without zero
 * fill also go through the overloaded Image, which takes no fill flag. Compile-time checks pin
 * which argument types Image accepts. A randomized test builds the expected grouped text from
 * Varying_Strings::Separated and Formatted_IO::Padded and compares both integer images with it.
 */
#include "base_io.hpp"

#include "formatted_io.hpp"
#include "plain_string_checks.hpp"
#include "varying_strings.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Base::Large;
using Base::Whole;

// The extremes of both widths; Lowest_Whole and Lowest_Large have the longest images of their
// type, sign included.
constexpr Whole Lowest_Whole = std::numeric_limits<Whole>::min();
constexpr Whole Highest_Whole = std::numeric_limits<Whole>::max();
constexpr Large Lowest_Large = std::numeric_limits<Large>::min();
constexpr Large Highest_Large = std::numeric_limits<Large>::max();

// Every day number, as the calendar asks for it: one digit gets a blank in
// front (1 .. 2), two digits keep their decimal-image indices (2 .. 3).
TEST(Whole_Image, CalendarDayNumbers) {
    for (Whole day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        const Plain_String image = Base::IO::Image(day, 2, false, '_');
        const std::string digits = std::to_string(day);
        // std::to_string gives the bare digits, so day 5 expects " 5" and day 15 expects "15".
        if (day < 10)
            EXPECT_TRUE(Holds(image, " " + digits, 1, 2));
        else
            EXPECT_TRUE(Holds(image, digits, 2, 3));
    }
}

// One row of the shared table; item is Large so the same rows serve the 64-bit image. In the rows
// an unpadded, ungrouped, non-negative text starts at index 2 (123 gives 2 .. 4), while a sign,
// padding or grouping makes it start at 1, and a negative width such as -5 pads nothing.
struct Whole_Case {
    Large item;
    Whole width;
    bool separate;
    char symbol;
    bool zero_fill;
    std::string_view text;
    std::int32_t first;
    std::int32_t last;
};

// The same table for both widths of integer: Large_Image gives the texts
// Whole_Image gives for the same values.
constexpr Whole_Case Shared_Cases[] = {
    {5, 2, false, '_', false, " 5", 1, 2},
    {15, 2, false, '_', false, "15", 2, 3},
    {0, 2, false, '_', false, " 0", 1, 2},
    {0, 0, false, '_', false, "0", 2, 2},
    {123, 0, false, ',', false, "123", 2, 4},
    {-123, 0, false, ',', false, "-123", 1, 4},
    {-5, 4, false, ',', true, "00-5", 1, 4},
    {-5, 4, false, ',', false, "  -5", 1, 4},
    {1234567, 0, false, ',', false, "1234567", 2, 8},
    {1234567, 0, true, ',', false, "1,234,567", 1, 9},
    {-1234567, 12, true, ',', false, "  -1,234,567", 1, 12},
    {-1234, 8, true, ',', true, "00-1,234", 1, 8},
    {1234, 8, true, ',', true, "0001,234", 1, 8},
    {100, 2, true, '.', false, "100", 1, 3},
    {-100, 0, true, '.', false, "-100", 1, 4},
    {123456, -5, true, ' ', false, "123 456", 1, 7},
    {Lowest_Whole, 0, true, ',', false, "-2,147,483,648", 1, 14},
    {Lowest_Whole, 0, false, ',', false, "-2147483648", 1, 11},
    {Highest_Whole, 0, false, ',', false, "2147483647", 2, 11},
    {Highest_Whole, 14, true, ',', true, "02,147,483,647", 1, 14},
};

TEST(Whole_Image, Table) {
    for (const auto& c : Shared_Cases) {
        SCOPED_TRACE(c.item);
        // Every row's item lies within the range of Whole, so this narrowing keeps the value.
        const auto item = static_cast<Whole>(c.item);
        EXPECT_TRUE(Holds(Base::IO::Whole_Image(item, c.width, c.separate, c.symbol, c.zero_fill),
                          c.text, c.first, c.last));
        // The overloaded Image has no zero-fill argument, so only rows without zero fill are
        // repeated through it; both calls must give the same text and indices.
        if (!c.zero_fill) {
            EXPECT_TRUE(Holds(Base::IO::Image(item, c.width, c.separate, c.symbol), c.text, c.first,
                              c.last));
        }
    }
}

TEST(Large_Image, TableAndTheWhole64BitRange) {
    for (const auto& c : Shared_Cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(Holds(Base::IO::Large_Image(c.item, c.width, c.separate, c.symbol, c.zero_fill),
                          c.text, c.first, c.last));
        if (!c.zero_fill) {
            EXPECT_TRUE(Holds(Base::IO::Image(c.item, c.width, c.separate, c.symbol), c.text,
                              c.first, c.last));
        }
    }
    // The grouped lowest 64-bit value is 26 characters: the sign, 19 digits and 6 separators.
    EXPECT_TRUE(Holds(Base::IO::Large_Image(Lowest_Large, 0, true, ',', false),
                      "-9,223,372,036,854,775,808", 1, 26));
    EXPECT_TRUE(Holds(Base::IO::Image(Lowest_Large, 0, false, ','), "-9223372036854775808", 1, 20));
    EXPECT_TRUE(
        Holds(Base::IO::Image(Highest_Large, 22, false, ','), "   9223372036854775807", 1, 22));
    // Unpadded and non-negative, the highest value keeps index 2 as its first, so its last is 20
    // for 19 digits.
    EXPECT_TRUE(Holds(Base::IO::Image(Highest_Large, 0, false, ','), "9223372036854775807", 2, 20));
}

// Pins the boundary: widths Lowest_Whole + 1 and + 2 raise Constraint_Error, while Lowest_Whole +
// 3 images -12 as width 0 would, from index 1.
TEST(Whole_Image, WidthNearTheLowestWholeIsAConstraintError) {
    EXPECT_THROW(Base::IO::Image(Whole{12}, Lowest_Whole + 1, false, ','), Constraint_Error);
    EXPECT_THROW(Base::IO::Image(Large{-12}, Lowest_Whole + 2, true, ','), Constraint_Error);
    EXPECT_TRUE(Holds(Base::IO::Image(Whole{-12}, Lowest_Whole + 3, false, ','), "-12", 1, 3));
}

// --- Truth values, characters, suffixes ---

template <typename T>
constexpr bool Has_Image = requires(const T item) {
    // True when Image can be called with one argument of type T, through any overload.
    Base::IO::Image(item);
};

// Only a bool images as a truth value and only a char as a character: a
// string literal or a number must not slip into either through a
// conversion.
static_assert(Has_Image<bool>);
static_assert(Has_Image<char>);
// Pointers convert to bool and int converts to char implicitly, so these assertions fail if any
// overload accepts such an argument through a conversion.
static_assert(!Has_Image<const char*>);
static_assert(!Has_Image<char*>);
static_assert(!Has_Image<int>);
static_assert(!Has_Image<double>);
static_assert(!Has_Image<std::nullptr_t>);

TEST(Truth_Image, TrueAndFalse) {
    // The truth images are in mixed case, with indices from 1.
    EXPECT_TRUE(Holds(Base::IO::Image(true), "True", 1, 4));
    EXPECT_TRUE(Holds(Base::IO::Image(false), "False", 1, 5));
}

TEST(Character_Image, NamedExamples) {
    // Codes are held as int so values above 127 can be written; each is cast to char when imaged.
    const struct {
        int code;
        std::string_view text;
    } cases[] = {
        {0, "^@  (NUL)"},    {9, "^I  (HT)"},   {27, "^[  (ESC)"}, {31, "^_  (US)"},
        {32, "' '"},         {39, "'''"},       {65, "'A'"},       {126, "'~'"},
        {127, "127 (DEL)"},  {128, "128"},      {129, "129"},      {130, "130 (BPH)"},
        {132, "132"},        {141, "141 (RI)"}, {153, "153"},      {159, "159 (APC)"},
        {160, "160 (NBSP)"}, {233, "'\xE9'"},   {255, "'\xFF'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The last index is the length of the expected text, since every character image starts at
        // 1.
        EXPECT_TRUE(Holds(Base::IO::Image(static_cast<char>(c.code)), c.text, 1,
                          static_cast<std::int32_t>(c.text.size())));
    }
}

// Every code, against the rules stated once more by class of code.
TEST(Character_Image, AllCodes) {
    // Names of the codes 0 to 31, indexed by code.
    const std::string_view control[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                        "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                        "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    // The C1 names; 128, 129, 132 and 153 have none.
    const std::map<int, std::string_view> c1 = {
        {130, "BPH"}, {131, "NBH"}, {133, "NEL"}, {134, "SSA"}, {135, "ESA"}, {136, "HTS"},
        {137, "HTJ"}, {138, "VTS"}, {139, "PLD"}, {140, "PLU"}, {141, "RI"},  {142, "SS2"},
        {143, "SS3"}, {144, "DCS"}, {145, "PU1"}, {146, "PU2"}, {147, "STS"}, {148, "CCH"},
        {149, "MW"},  {150, "SPA"}, {151, "EPA"}, {152, "SOS"}, {154, "SCI"}, {155, "CSI"},
        {156, "ST"},  {157, "OSC"}, {158, "PM"},  {159, "APC"}, {160, "NBSP"}};
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char item = static_cast<char>(code);
        std::string expected;
        if (code <= 31) {
            // Caret notation adds the code to '@': code 9 gives 'I', hence "^I  (HT)" with two
            // blanks before the name.
            expected = std::string("^") + static_cast<char>('@' + code) + "  (" +
                       std::string(control[code]) + ")";
        } else if (code == 127) {
            expected = "127 (DEL)";
        } else if (code >= 128 && code <= 160) {
            expected = std::to_string(code);
            if (const auto name = c1.find(code); name != c1.end())
                expected += " (" + std::string(name->second) + ")";
        } else {
            // Every other code, 32 to 126 and 161 to 255, is the character itself between
            // apostrophes, so 39 gives three apostrophes.
            expected = std::string("'") + item + "'";
        }
        EXPECT_TRUE(
            Holds(Base::IO::Image(item), expected, 1, static_cast<std::int32_t>(expected.size())));
    }
}

TEST(Suffix, OnlyElevenToThirteenAreSingledOut) {
    // Only 11, 12 and 13 themselves take "th" against their last digit: 111, -11, -12 and -13
    // follow the last digit, and the extremes end in 8 and 7 so take "th".
    const struct {
        Whole item;
        std::string_view suffix;
    } cases[] = {
        {1, "st"},
        {21, "st"},
        {101, "st"},
        {111, "st"},
        {-1, "st"},
        {-11, "st"},
        {2, "nd"},
        {22, "nd"},
        {112, "nd"},
        {-12, "nd"},
        {3, "rd"},
        {23, "rd"},
        {113, "rd"},
        {-13, "rd"},
        {0, "th"},
        {4, "th"},
        {10, "th"},
        {11, "th"},
        {12, "th"},
        {13, "th"},
        {14, "th"},
        {20, "th"},
        {100, "th"},
        {-4, "th"},
        {Lowest_Whole, "th"},
        {Lowest_Whole + 1, "th"},
        {Highest_Whole, "th"},
        {2147483641, "st"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Every suffix is two characters at indices 1 to 2.
        EXPECT_TRUE(Holds(Base::IO::Suffix(c.item), c.suffix, 1, 2));
    }
}

} // namespace

namespace {

// The grouped image is written as its digits are made; it must be exactly
// the padded grouping of the decimal image's digits, the sign in front.
TEST(Whole_Image, GroupedAgreesWithSeparatedOfTheDigits) {
    // Values at group boundaries and both types' extremes, then 2000 random ones.
    std::vector<Large> values = {
        0,      1,        -1,           999,           1000,         -1000,
        999999, -1000000, Lowest_Whole, Highest_Whole, Lowest_Large, Highest_Large};
    std::mt19937_64 generator(2008);
    for (int i = 0; i < 2000; ++i)
        values.push_back(static_cast<Large>(generator()) >> (i % 60));
    for (const Large value : values) {
        const std::string digits = std::to_string(value);
        const bool negative = value < 0;
        for (const char symbol : {',', '_', ' '}) {
            // Groups the digits without their sign in threes, then puts the minus sign back in
            // front, so -1000000 is expected as -1,000,000.
            const Plain_String groups = Varying_Strings::Separated(
                Plain_View(std::string_view(digits).substr(negative ? 1 : 0)), 3, symbol,
                Varying_Strings::Side::Right);
            const std::string grouped = (negative ? "-" : "") + std::string(groups.Text());
            // Width 0 pads nothing, 12 pads the shorter values, and 30 is wider than every grouped
            // image, the longest being 26, and is the only width that zero fills.
            for (const Whole width : {0, 12, 30}) {
                SCOPED_TRACE(digits + " width " + std::to_string(width));
                const Plain_String expected =
                    Formatted_IO::Padded(Plain_View(std::string_view(grouped)), width, width == 30);
                EXPECT_TRUE(Holds(Base::IO::Large_Image(value, width, true, symbol, width == 30),
                                  expected.Text(), expected.First(), expected.Last()));
                // Whole_Image is checked only for values that fit a Whole.
                if (value >= Lowest_Whole && value <= Highest_Whole) {
                    EXPECT_TRUE(Holds(Base::IO::Whole_Image(static_cast<Whole>(value), width, true,
                                                            symbol, width == 30),
                                      expected.Text(), expected.First(), expected.Last()));
                }
            }
        }
    }
}

} // namespace
