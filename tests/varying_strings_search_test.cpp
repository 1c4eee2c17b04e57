// Equality, prefix and suffix tests, and the search.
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

TEST(Position_Of, PlainPatternInPlainItemCountsInTheItemsIndices) {
    struct Case {
        Plain_View pattern, item;
        std::int32_t position;
    };
    const Case cases[] = {
        {"abc", "xxabcabc", 3},
        {"abc", Plain_View("xxabcabc", 10), 12},
        {"aa", "aaa", 1},
        {"z", "hello", Not_Found},
        {"hellox", "hello", Not_Found},
        {"hello", "hello", 1},
        {"", Plain_View("hello", 7), 7},
        {"", Plain_View("", 4), 4},
        {"", "", 1},
        {"a", Plain_View("", 0), Not_Found},
        {"a", Plain_View("", -2147483647), Not_Found},
        {"o", Plain_View("hello", 2147483643), 2147483647},
        {"lo", Plain_View("hello", 2147483643), 2147483646},
        {"lox", Plain_View("hello", 2147483643), Not_Found},
        // Codes above 127 are compared as they are.
        {"\xC9", "e\xE9\xC9", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Position_Of(c.pattern, c.item), c.position) << c.pattern << " in " << c.item;
}

TEST(Position_Of, EmptyPatternInItemIndexedBelowOneIsARangeError) {
    EXPECT_THROW((void)Position_Of("", Plain_View("", 0)), Constraint_Error);
    EXPECT_THROW((void)Position_Of("", Plain_View("", -5)), Constraint_Error);
}

TEST(Position_Of, PlainPatternInBoundedItemCountsFromOne) {
    const auto image = Holding<20>("1.5E+02");
    EXPECT_EQ(Position_Of(".", image), 2);
    EXPECT_EQ(Position_Of("E", image), 4);
    EXPECT_EQ(Position_Of("e", image), Not_Found);
    EXPECT_EQ(Position_Of("abc", Holding<10>("xxabcabc")), 3);
    EXPECT_EQ(Position_Of("", Varying_String<10>()), 1);
    // Characters stored beyond the length are not searched.
    Varying_String<10> cut = Holding<10>("abcdef");
    Assign(cut, "abc");
    EXPECT_EQ(Position_Of("d", cut), Not_Found);
    EXPECT_EQ(Position_Of("cd", cut), Not_Found);
}

} // namespace
