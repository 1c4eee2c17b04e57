// Trimming, case changes, field layout and digit grouping.
#include "varying_strings.hpp"
#include "varying_strings_test.hpp"

#include <gtest/gtest.h>

namespace {

using namespace Varying_Strings;

template <std::int32_t N>
Varying_String<N> Holding(const Plain_View text) {
    Varying_String<N> result;
    Assign(result, text);
    return result;
}

struct Trim_Case {
    Plain_View item;
    const char* text;
    std::int32_t first, last;
};

TEST(Left_Trimmed, DropsLeadingBlanksAndKeepsIndices) {
    const Trim_Case cases[] = {
        {"  ab  ", "ab  ", 3, 6},
        {Plain_View("  ab  ", 5), "ab  ", 7, 10},
        {"ab", "ab", 1, 2},
        {Plain_View("ab", 9), "ab", 9, 10},
        {"\tab\t", "\tab\t", 1, 4},
        {"    ", "", 1, 0},
        {"", "", 1, 0},
        {Plain_View("", -4), "", 1, 0},
        {Plain_View("  7", 2147483645), "7", 2147483647, 2147483647},
    };
    for (const Trim_Case& c : cases)
        EXPECT_TRUE(Holds(Left_Trimmed(c.item), c.text, c.first, c.last)) << c.item;
}

TEST(Left_Trimmed, BoundedAndDynamicItemsGiveTheirPositions) {
    EXPECT_TRUE(Holds(Left_Trimmed(Holding<10>("  aB c ")), "aB c ", 3, 7));
    EXPECT_TRUE(Holds(Left_Trimmed(Varying_String<10>()), "", 1, 0));
    Dynamic_String dynamic;
    EXPECT_TRUE(Holds(Left_Trimmed(dynamic), "", 1, 0));
    Assign(dynamic, Plain_View(" 42", 8));
    EXPECT_TRUE(Holds(Left_Trimmed(dynamic), "42", 2, 3));
}

TEST(Separated, GroupsFromEitherEnd) {
    struct Case {
        Plain_View item;
        std::int32_t every;
        char symbol;
        Side from;
        const char* text;
    };
    const Case cases[] = {
        {"1234567", 3, ',', Side::Right, "1,234,567"},
        {"1234567", 3, ',', Side::Left, "123,456,7"},
        {"123456", 3, ',', Side::Right, "123,456"},
        {"1234", 3, ',', Side::Right, "1,234"},
        {"123", 3, ',', Side::Right, "123"},
        {"abcd", 1, ',', Side::Right, "a,b,c,d"},
        {"abcd", 1, ',', Side::Left, "a,b,c,d"},
        {Plain_View("12345", 3), 5, ',', Side::Right, "12345"},
        {Plain_View("12345", 3), 9, ',', Side::Left, "12345"},
        {Plain_View("34567", 3), 3, ',', Side::Right, "34,567"},
        {Plain_View("34567", 3), 3, ',', Side::Left, "345,67"},
        {Plain_View("34567", 2147483643), 3, ',', Side::Right, "34,567"},
        {Plain_View("34567", 2147483643), 3, ',', Side::Left, "345,67"},
        {"", 3, ',', Side::Right, ""},
        {Plain_View("", -4), 3, ',', Side::Left, ""},
        {"7", 3, ',', Side::Right, "7"},
        {"1234", 2, ' ', Side::Right, "12 34"},
        {"1111", 2, '1', Side::Right, "11111"},
        {"abcdefghij", 5, ',', Side::Left, "abcde,fghij"},
        {"abcdefgh", 5, ',', Side::Left, "abcde,fgh"},
        {"abcdefgh", 5, ',', Side::Right, "abc,defgh"},
    };
    for (const Case& c : cases) {
        const std::int32_t length = static_cast<std::int32_t>(std::string_view(c.text).size());
        EXPECT_TRUE(Holds(Separated(c.item, c.every, c.symbol, c.from), c.text, 1, length))
            << c.item << " every " << c.every;
    }
}

TEST(Separated, DefaultsAndStringMembers) {
    EXPECT_EQ(Default_Separation_Size, 3);
    EXPECT_EQ(Default_Separation_Symbol, ',');
    EXPECT_TRUE(Holds(Separated("1234567"), "1,234,567", 1, 9));
    EXPECT_TRUE(Holds(Separated(Holding<10>("1234567")), "1,234,567", 1, 9));
    EXPECT_TRUE(Holds(Separated(Varying_String<10>()), "", 1, 0));
    EXPECT_TRUE(Holds(Separated(Dynamic_String()), "", 1, 0));
}

TEST(Separated, GroupSizeBelowOneIsARangeError) {
    for (const std::int32_t every : {0, -1, -2147483647 - 1}) {
        EXPECT_THROW((void)Separated("", every), Constraint_Error) << every;
        EXPECT_THROW((void)Separated("123", every), Constraint_Error) << every;
        EXPECT_THROW((void)Separated(Dynamic_String(), every), Constraint_Error) << every;
    }
}

} // namespace
