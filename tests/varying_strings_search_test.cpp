// Equality, prefix and suffix tests, and the search.
#include "varying_strings.hpp"
#include "varying_strings_test.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace Varying_Strings;

// The answer is the item's index where the first match begins: "abc" in "xxabcabc" from 10 starts
// two places in, at 12, and "aa" in "aaa" is found at 1. An empty pattern answers with the item's
// first index, even for an empty item (4). A non-empty pattern in an empty item is Not_Found,
// whatever its first index. The "hello" cases from 2147483643 end at 2147483647.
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

// An empty pattern would answer with the first index, and that index is below 1 here. A non-empty
// pattern in the same items only gives Not_Found.
TEST(Position_Of, EmptyPatternInItemIndexedBelowOneIsARangeError) {
    EXPECT_THROW((void)Position_Of("", Plain_View("", 0)), Constraint_Error);
    EXPECT_THROW((void)Position_Of("", Plain_View("", -5)), Constraint_Error);
}

// Bounded items count from 1, and the search is case-sensitive, so "e" does not match 'E'.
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

// Returns a dynamic string that holds the text, built by assignment.
Dynamic_String Dynamic(const Plain_View text) {
    Dynamic_String result;
    Assign(result, text);
    return result;
}

// A dynamic string with a buffer but no text.
Dynamic_String Empty_With_Buffer() {
    // Assigning "x" first gives the string a buffer. The empty assignment then leaves the buffer
    // without text, and this state acts apart from a string that was never assigned.
    Dynamic_String result = Dynamic("x");
    Assign(result, "");
    return result;
}

// Each pairing of pattern and item kinds must agree. The index follows the item: 12 for the plain
// view from 10, and 3 for the bounded and dynamic items, which count from 1.
TEST(Position_Of, EveryMemberSearchesTheSameWay) {
    const auto bounded = Holding<10>("xxabcabc");
    const Dynamic_String dynamic = Dynamic("xxabcabc");
    const auto pattern = Holding<3>("abc");
    const Dynamic_String dynamic_pattern = Dynamic("abc");
    const Plain_View plain("xxabcabc", 10);
    EXPECT_EQ(Position_Of(pattern, plain), 12);
    EXPECT_EQ(Position_Of(pattern, bounded), 3);
    EXPECT_EQ(Position_Of(pattern, dynamic), 3);
    EXPECT_EQ(Position_Of("abc", dynamic), 3);
    EXPECT_EQ(Position_Of(dynamic_pattern, plain), 12);
    EXPECT_EQ(Position_Of(dynamic_pattern, dynamic), 3);
    EXPECT_EQ(Position_Of(dynamic_pattern, bounded), 3);
    EXPECT_EQ(Position_Of(Holding<3>("abd"), bounded), Not_Found);
}

// A dynamic string never assigned, on either side, always gives Not_Found, even with an empty
// pattern or an empty partner. One with a buffer but no text acts as the empty text, so as a
// pattern it is found at 1.
TEST(Position_Of, DynamicStringWithoutBufferIsNoTextAtAll) {
    const Dynamic_String none;
    const Dynamic_String empty = Empty_With_Buffer();
    const Dynamic_String abc = Dynamic("abc");
    EXPECT_EQ(Position_Of("", none), Not_Found);
    EXPECT_EQ(Position_Of(none, "abc"), Not_Found);
    EXPECT_EQ(Position_Of(none, Plain_View("", 0)), Not_Found);
    EXPECT_EQ(Position_Of(none, abc), Not_Found);
    EXPECT_EQ(Position_Of(abc, none), Not_Found);
    EXPECT_EQ(Position_Of(none, none), Not_Found);
    EXPECT_EQ(Position_Of(none, Varying_String<3>()), Not_Found);
    EXPECT_EQ(Position_Of(Varying_String<3>(), none), Not_Found);
    EXPECT_EQ(Position_Of("", empty), 1);
    EXPECT_EQ(Position_Of(empty, empty), 1);
    EXPECT_EQ(Position_Of(empty, "abc"), 1);
}

// --- Equality ------------------------------------------------------------------

TEST(Equality, ComparesTextsOnly) {
    // Only the texts count, not bound or first index. A trailing blank makes the texts differ, and
    // the case is compared as it is.
    EXPECT_TRUE(Holding<10>("abc") == Holding<3>("abc"));
    Varying_String<10> cut = Holding<10>("abcdef");
    Assign(cut, "abc");
    EXPECT_TRUE(cut == Plain_View("abc"));
    EXPECT_TRUE(Plain_View("abc", 5) == Holding<3>("abc"));
    EXPECT_FALSE(Holding<3>("ABC") == Plain_View("abc"));
    EXPECT_FALSE(Holding<4>("abc ") == Plain_View("abc"));
    EXPECT_FALSE(Plain_View("abc") == Holding<4>("abc "));
    EXPECT_TRUE(Dynamic("abc") == Holding<3>("abc"));
    EXPECT_TRUE(Holding<3>("abc") == Dynamic("abc"));
    EXPECT_TRUE(Dynamic("abc") == Plain_View("abc", 9));
    EXPECT_TRUE(Plain_View("abc", 9) == Dynamic("abc"));
    EXPECT_FALSE(Dynamic("abc") == Dynamic("abd"));
    // Codes above 127 are compared as they are.
    EXPECT_FALSE(Holding<1>("\xE9") == Plain_View("\xC9"));
}

// Here a never-assigned dynamic string equals every empty text, even a bounded one or one with an
// empty buffer, unlike in Position_Of.
TEST(Equality, DynamicStringWithoutBufferIsTheEmptyText) {
    const Dynamic_String none;
    EXPECT_TRUE(none == Plain_View(""));
    EXPECT_TRUE(Plain_View("", -3) == none);
    EXPECT_TRUE(none == Varying_String<5>());
    EXPECT_TRUE(Varying_String<5>() == none);
    EXPECT_TRUE(none == Dynamic_String());
    EXPECT_TRUE(none == Empty_With_Buffer());
    EXPECT_FALSE(none == Plain_View("a"));
    EXPECT_FALSE(Dynamic("a") == none);
}

// The loop binds `bounded` to "abc" and then to "abd", so operator== must agree with Are_Equal on
// both a true and a false answer, for each pairing in both orders.
TEST(Equality, OperatorAnswersAsAreEqual) {
    const auto abc = Holding<5>("abc");
    const auto abd = Holding<5>("abd");
    const Dynamic_String dynamic = Dynamic("abc");
    const Dynamic_String none;
    const Plain_View plain("abc", 4);
    for (const bool same : {true, false}) {
        // The cast gives both arms of the conditional the base type, so one reference can bind
        // either string.
        const Varying_String_Base& bounded =
            same ? static_cast<const Varying_String_Base&>(abc) : abd;
        EXPECT_EQ(bounded == abc, Are_Equal(bounded, abc));
        EXPECT_EQ(plain == bounded, Are_Equal(plain, bounded));
        EXPECT_EQ(bounded == plain, Are_Equal(bounded, plain));
        EXPECT_EQ(bounded == dynamic, Are_Equal(bounded, dynamic));
        EXPECT_EQ(dynamic == bounded, Are_Equal(dynamic, bounded));
        EXPECT_EQ(bounded == none, Are_Equal(bounded, none));
        EXPECT_EQ(bounded == abc, same);
    }
    EXPECT_EQ(dynamic == none, Are_Equal(dynamic, none));
    EXPECT_EQ(plain == dynamic, Are_Equal(plain, dynamic));
    EXPECT_EQ(dynamic == plain, Are_Equal(dynamic, plain));
}

// --- Prefix and suffix -------------------------------------------------------------

TEST(Has_Prefix, PlainTexts) {
    // The same second view is tested as a prefix and as a suffix, with an answer expected for
    // each.
    struct Case {
        Plain_View item, prefix;
        bool prefix_result, suffix_result;
    };
    // An empty second view is both a prefix and a suffix of any plain text, even one that starts
    // at -7. "abcdef" from 2147483642 ends exactly at the largest index.
    const Case cases[] = {
        {"abcdef", "abc", true, false},
        {"abcdef", "def", false, true},
        {Plain_View("abcdef", 5), "def", false, true},
        {Plain_View("abcdef", 2147483642), "abcdef", true, true},
        {"ab", "abc", false, false},
        {"abc", "", true, true},
        {"", "", true, true},
        {Plain_View("", -7), "", true, true},
        {"aaa", "aa", true, true},
        {"Abc", "abc", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Has_Prefix(c.item, c.prefix), c.prefix_result) << c.item << ", " << c.prefix;
        EXPECT_EQ(Has_Suffix(c.item, c.prefix), c.suffix_result) << c.item << ", " << c.prefix;
    }
}

TEST(Has_Prefix, BoundedAndDynamicMembers) {
    const auto item = Holding<10>("abcdef");
    const Dynamic_String dynamic = Dynamic("abcdef");
    EXPECT_TRUE(Has_Prefix(item, "abc"));
    EXPECT_TRUE(Has_Prefix("abcdef", Holding<3>("abc")));
    EXPECT_TRUE(Has_Prefix(item, Holding<3>("abc")));
    EXPECT_TRUE(Has_Prefix(item, Dynamic("abc")));
    EXPECT_TRUE(Has_Prefix("abcdef", Dynamic("abc")));
    EXPECT_TRUE(Has_Prefix(dynamic, "abc"));
    EXPECT_TRUE(Has_Prefix(dynamic, Dynamic("abc")));
    EXPECT_TRUE(Has_Prefix(dynamic, Holding<3>("abc")));
    EXPECT_FALSE(Has_Prefix(item, Holding<3>("def")));
    EXPECT_TRUE(Has_Suffix(item, "def"));
    EXPECT_TRUE(Has_Suffix("abcdef", Holding<3>("def")));
    EXPECT_TRUE(Has_Suffix(item, Holding<3>("def")));
    EXPECT_TRUE(Has_Suffix(item, Dynamic("def")));
    EXPECT_TRUE(Has_Suffix("abcdef", Dynamic("def")));
    EXPECT_TRUE(Has_Suffix(dynamic, "def"));
    EXPECT_TRUE(Has_Suffix(dynamic, Dynamic("def")));
    EXPECT_TRUE(Has_Suffix(dynamic, Holding<3>("def")));
    EXPECT_FALSE(Has_Suffix(dynamic, Holding<3>("abc")));
}

// If either side is a never-assigned dynamic string, both answers are false, even against an empty
// text. A dynamic string with a buffer but no text acts as the empty text, so it is a prefix and a
// suffix of itself and a suffix of "ab".
TEST(Has_Prefix, DynamicStringWithoutBufferIsNeverAPrefixNorHasOne) {
    const Dynamic_String none;
    const Dynamic_String empty = Empty_With_Buffer();
    const Varying_String<3> bounded_empty;
    EXPECT_FALSE(Has_Prefix(none, ""));
    EXPECT_FALSE(Has_Prefix("", none));
    EXPECT_FALSE(Has_Prefix(none, none));
    EXPECT_FALSE(Has_Prefix(none, bounded_empty));
    EXPECT_FALSE(Has_Prefix(bounded_empty, none));
    EXPECT_FALSE(Has_Prefix(empty, none));
    EXPECT_FALSE(Has_Suffix(none, ""));
    EXPECT_FALSE(Has_Suffix("", none));
    EXPECT_FALSE(Has_Suffix(none, none));
    EXPECT_FALSE(Has_Suffix(none, bounded_empty));
    EXPECT_FALSE(Has_Suffix(bounded_empty, none));
    EXPECT_FALSE(Has_Suffix(none, empty));
    EXPECT_TRUE(Has_Prefix(empty, ""));
    EXPECT_TRUE(Has_Suffix(empty, ""));
    EXPECT_TRUE(Has_Prefix(empty, empty));
    EXPECT_TRUE(Has_Suffix(Dynamic("ab"), empty));
}

} // namespace
