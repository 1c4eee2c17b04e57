/*
 * Tests of the plain string type: a text carried with its own first index and last index, bounds
 * checks that throw Constraint_Error, and decimal images. A non-empty string needs a first index
 * of at least 1 and a last index that fits in 32 bits, while an empty one may start anywhere.
 * Equality compares text alone.
 */
#include "plain_string.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

namespace {

TEST(Plain_String, KeepsIndicesAndComparesTextOnly) {
    const Plain_String abc("abc", 5);
    EXPECT_EQ(abc.First(), 5);
    // Last is First plus the length minus one: 5 + 3 - 1 = 7.
    EXPECT_EQ(abc.Last(), 7);
    EXPECT_EQ(abc(6), 'b');
    EXPECT_EQ(abc, Plain_String("abc"));
    const Plain_String slice = abc.Slice(6, 7);
    EXPECT_EQ(slice.Text(), "bc");
    EXPECT_EQ(slice.First(), 6);
    // An empty slice keeps the bounds it was asked for, even though 9 > 8.
    const Plain_String empty = abc.Slice(9, 8);
    EXPECT_TRUE(empty.Is_Empty());
    EXPECT_EQ(empty.First(), 9);
    EXPECT_EQ(empty.Last(), 8);
}

TEST(Plain_String, InvariantIsChecked) {
    EXPECT_THROW(Plain_String("a", 0), Constraint_Error);
    // Two characters starting at 2147483647 would end at 2147483648, one past the 32-bit top.
    EXPECT_THROW(Plain_String("ab", 2147483647), Constraint_Error);
    EXPECT_NO_THROW(Plain_String("a", 2147483647));
    EXPECT_NO_THROW(Plain_String("", -5));
    const Plain_String abc("abc", 5);
    EXPECT_THROW(abc(4), Constraint_Error);
    EXPECT_THROW(abc.Slice(6, 8), Constraint_Error);
}

TEST(Errors, RangeCheckNamesUnitAndLine) {
    try {
        Check(false);
        FAIL();
    } catch (const Constraint_Error& error) {
        EXPECT_EQ(error.Full_Name(), "CONSTRAINT_ERROR");
        EXPECT_EQ(error.Message(), "plain_string_test:" + std::to_string(__LINE__ - 4));
    }
    EXPECT_THROW(Checked_32(std::int64_t{2147483647} + 1), Constraint_Error);
    EXPECT_EQ(Checked_32(-std::int64_t{2147483648}), -2147483647 - 1);
}

} // namespace

namespace {

TEST(Decimal_Image, BlankOrMinusThenDigits) {
    struct Case {
        std::int64_t value;
        std::string_view text;
    };
    for (const Case& c : {Case{0, " 0"}, Case{2008, " 2008"}, Case{-5, "-5"},
                          Case{-2147483648LL, "-2147483648"},
                          Case{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
                          Case{std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"}}) {
        const Plain_String image = Decimal_Image(c.value);
        EXPECT_EQ(image.Text(), c.text);
        // Every image starts at index 1, whatever its sign or length.
        EXPECT_EQ(image.First(), 1);
    }
}

} // namespace
