/*
 * Tests Formatted_IO's Padded and its Signed_Image and Float_Image templates, checking each
 * result's text along with its First and Last index.
 */
#include "formatted_io.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

// Combined with a width to push width minus length outside 32 bits.
constexpr std::int32_t Lowest_32 = std::numeric_limits<std::int32_t>::min();

struct Padded_Case {
    std::string_view item;
    std::int32_t item_first;
    std::int32_t width;
    bool zero_fill;
    std::string_view text;
    std::int32_t first;
    std::int32_t last;
};

// When the width is no more than the length, the item comes back unchanged with its own indices,
// as "ab" at 5..6 does. A wider result is filled in front and indexed from 1, and zeros go before
// any sign, as in "00-5". An empty result keeps item_first and has Last one below it.
TEST(Padded, FillsInFrontOrKeepsTheTextWithItsIndices) {
    const Padded_Case cases[] = {
        {"ab", 5, 1, false, "ab", 5, 6},   {"ab", 5, 2, true, "ab", 5, 6},
        {"ab", 5, 4, false, "  ab", 1, 4}, {"ab", 5, 4, true, "00ab", 1, 4},
        {"-5", 1, 4, true, "00-5", 1, 4},  {"", 1, 3, true, "000", 1, 3},
        {"", 1, 0, false, "", 1, 0},       {"", 1, -7, false, "", 1, 0},
        {"", 6, -7, false, "", 6, 5},      {"xyz", 1, Lowest_32 + 3, false, "xyz", 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.item << "\" width " << c.width);
        const Plain_String result =
            Formatted_IO::Padded(Plain_View(c.item, c.item_first), c.width, c.zero_fill);
        EXPECT_EQ(result.Text(), c.text);
        EXPECT_EQ(result.First(), c.first);
        EXPECT_EQ(result.Last(), c.last);
    }
}

TEST(Padded, WidthMinusLengthOutside32BitsIsAConstraintError) {
    // Lowest_32 + 1 minus a length of 2 falls below the 32-bit range and throws, while Lowest_32 +
    // 3 minus 3 fits, which is why that case above passes.
    EXPECT_THROW(Formatted_IO::Padded("ab", Lowest_32 + 1, false), Constraint_Error);
    EXPECT_THROW(Formatted_IO::Padded("a", Lowest_32, true), Constraint_Error);
}

// The templates serve any signed integer or floating type, not only the
// system's own three.
TEST(Formatted_IO_Templates, OtherTypes) {
    const Plain_String lowest_byte =
        Formatted_IO::Signed_Image(std::int8_t{-128}, 0, true, ',', false);
    EXPECT_EQ(lowest_byte.Text(), "-128");
    EXPECT_EQ(lowest_byte.First(), 1);
    const Plain_String small = Formatted_IO::Signed_Image(short{7}, 3, false, ',', true);
    EXPECT_EQ(small.Text(), "007");
    EXPECT_EQ(small.First(), 1);

    // A double carries 15 decimal digits: the digits after the 15th show 0.
    const Plain_String tenth = Formatted_IO::Float_Image(0.1, 1, 20, 0, false, ',', false);
    EXPECT_EQ(tenth.Text(), "0.10000000000000000000");
    const Plain_String third = Formatted_IO::Float_Image(1.0F / 3.0F, 1, 8, 0, false, ',', false);
    EXPECT_EQ(third.Text(), "0.33333300");
    EXPECT_EQ(third.First(), 1);
}

} // namespace
