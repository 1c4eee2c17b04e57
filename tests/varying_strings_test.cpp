// The bounded string, its read-only operations, assignment and concatenation.
#include "varying_strings_test.hpp"
#include "varying_strings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Varying_Strings;

TEST(Varying_String, NewOneIsEmptyWithItsCapacity) {
    const Varying_String<352> image;
    EXPECT_EQ(Capacity(image), 352);
    EXPECT_EQ(Length(image), 0);
    EXPECT_TRUE(Holds(String_Of(image), "", 1, 0));

    const auto empty = Empty<Varying_String<0>>();
    EXPECT_EQ(Capacity(empty), 0);
    EXPECT_EQ(Length(empty), 0);
}

// Capacity is part of the type, and a negative one is refused when compiled.
template <std::int32_t N>
concept Declarable = requires {
    typename Varying_String<N>;
};
static_assert(Declarable<0> && Declarable<352>);
static_assert(!Declarable<-1>);

TEST(Varying_String, CopiesHoldTheirOwnCharacters) {
    Varying_String<5> original = Holding<5>("abc");
    const Varying_String<5> copy = original;
    Varying_String<5> assigned;
    assigned = original;
    Assign(original, "xy");
    EXPECT_TRUE(Holds(String_Of(copy), "abc", 1, 3));
    EXPECT_TRUE(Holds(String_Of(assigned), "abc", 1, 3));
    EXPECT_TRUE(Holds(String_Of(original), "xy", 1, 2));
    assigned = assigned;
    EXPECT_TRUE(Holds(String_Of(assigned), "abc", 1, 3));
}

TEST(Varying_String, ElementOfGivesNulOutsideTheText) {
    const auto hello = Holding<10>("Hello");
    EXPECT_EQ(Element_Of(hello, 1), 'H');
    EXPECT_EQ(Element_Of(hello, 5), 'o');
    for (const std::int32_t outside : {0, 6, 10, -3, -2147483647 - 1, 2147483647})
        EXPECT_EQ(Element_Of(hello, outside), '\0') << outside;
}

// Slice_Of clips the range to 1 .. Length and keeps the text's own indices: 4 .. 99 gives "lo" at
// 4 .. 5. Any empty result, such as 6 .. 9 past the end or the reversed 3 .. 2, is indexed 1 .. 0.
TEST(Varying_String, SliceOfIsClippedAndKeepsIndices) {
    const auto hello = Holding<10>("Hello");
    struct Case {
        std::int32_t from, to;
        const char* text;
        std::int32_t first, last;
    };
    const Case cases[] = {
        {0, 2, "He", 1, 2},  {4, 99, "lo", 4, 5},
        {2, 4, "ell", 2, 4}, {-2147483647 - 1, 2147483647, "Hello", 1, 5},
        {6, 9, "", 1, 0},    {3, 2, "", 1, 0},
        {-5, -2, "", 1, 0},  {2147483647, 2147483647, "", 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Holds(Slice_Of(hello, c.from, c.to), c.text, c.first, c.last))
            << c.from << " .. " << c.to;
}

TEST(Line_Of, RepeatsTheSymbol) {
    EXPECT_TRUE(Holds(Line_Of('*', 3), "***", 1, 3));
    EXPECT_TRUE(Holds(Line_Of('*', 0), "", 1, 0));
    EXPECT_TRUE(Holds(Blanks(2), "  ", 1, 2));
    EXPECT_TRUE(Holds(Blanks(0), "", 1, 0));
}

// Both calls throw before any string exists; the extreme count checks that a huge negative value
// is refused too.
TEST(Line_Of, NegativeLengthIsARangeErrorAtTheCall) {
    try {
        (void)Blanks(-1);
        FAIL();
    } catch (const Constraint_Error& error) {
        // The message names the test file and the line of the Blanks(-1) call, three lines up, so
        // adding a line between the call and this check breaks it.
        EXPECT_EQ(error.Message(), "varying_strings_test:" + std::to_string(__LINE__ - 3));
    }
    EXPECT_THROW((void)Line_Of('x', -2147483647 - 1), Constraint_Error);
}

// Line_Of takes a character first and a count second; swapped or non-character
// arguments do not compile.
template <typename S, typename L>
concept Line_Arguments = requires(S s, L l) {
    Line_Of(s, l);
};
static_assert(Line_Arguments<char, int>);
static_assert(!Line_Arguments<int, char>);
static_assert(!Line_Arguments<bool, int>);

// --- Assignment ---------------------------------------------------------------

TEST(Assign, IntoBoundedStringDropsWhatDoesNotFit) {
    Varying_String<352> image;
    // The join holds 400 characters: 352 x's, then 48 y's. Assigning it keeps the first 352, so
    // every y is dropped.
    Assign(image, Line_Of('x', 352) & Holding<48>(Line_Of('y', 48)));
    EXPECT_EQ(Length(image), 352);
    EXPECT_TRUE(Holds(String_Of(image), std::string(352, 'x'), 1, 352));
    // Full: joining one more character and assigning back changes nothing.
    Assign(image, image & 'z');
    EXPECT_TRUE(Holds(String_Of(image), std::string(352, 'x'), 1, 352));
}

TEST(Assign, IntoBoundedStringFromPlainTexts) {
    struct Case {
        Plain_View source;
        const char* text;
    };
    // The second argument of Plain_View is the text's first index. Assign takes the characters
    // whatever that index is, even one near the largest value or below 1, and indexes the target
    // from 1. "abcdef" keeps only its first five characters in a capacity of 5.
    const Case cases[] = {
        {Plain_View("abc", 5), "abc"}, {Plain_View("abcdef", 2147483642), "abcde"},
        {Plain_View("", 1), ""},       {Plain_View("", -2), ""},
        {Plain_View("", 0), ""},       {Plain_View("abcdefgh"), "abcde"},
    };
    for (const Case& c : cases) {
        // Each case starts from "zz", so a stale character left after a shorter assignment would
        // show.
        Varying_String<5> target = Holding<5>("zz");
        Assign(target, c.source);
        EXPECT_TRUE(Holds(String_Of(target), c.text, 1, Length(target))) << c.source;
        EXPECT_EQ(Length(target), static_cast<std::int32_t>(std::string_view(c.text).size()));
    }
}

TEST(Assign, IntoBoundedStringFromCharacterAndBoundedString) {
    Varying_String<0> none;
    Assign(none, 'c');
    EXPECT_EQ(Length(none), 0);

    // Assigning a character replaces the whole text: "abc" becomes "c", not "cbc".
    Varying_String<5> five = Holding<5>("abc");
    Assign(five, 'c');
    EXPECT_TRUE(Holds(String_Of(five), "c", 1, 1));

    Varying_String<3> three;
    Assign(three, Holding<10>("abcdef"));
    EXPECT_TRUE(Holds(String_Of(three), "abc", 1, 3));
    Assign(three, Varying_String<10>());
    EXPECT_EQ(Length(three), 0);
}

// Here the source shares the target's storage. The slice 3 .. 6 ("cdef") moves to the front,
// overlapping where it came from.
TEST(Assign, SourceInTheTargetsOwnStorage) {
    Varying_String<10> item = Holding<10>("abcdef");
    Assign(item, item);
    EXPECT_TRUE(Holds(String_Of(item), "abcdef", 1, 6));
    Assign(item, item.View().Slice(3, 6));
    EXPECT_TRUE(Holds(String_Of(item), "cdef", 1, 4));
}

// --- Concatenation -------------------------------------------------------------

TEST(Join, IndexRangeFollowsTheLeftText) {
    const auto ab = Holding<5>("ab");
    const Varying_String<5> empty;
    const Plain_String cd("cd", 3);
    // The join's first index is the left operand's. When the left is empty, the join takes the
    // right's range: "cd" at 3 .. 4 stays at 3 .. 4, while an empty left indexed from 7 still
    // gives 1 .. 2.
    EXPECT_TRUE(Holds(ab & cd, "abcd", 1, 4));
    EXPECT_TRUE(Holds(empty & cd, "cd", 3, 4));
    EXPECT_TRUE(Holds(cd & ab, "cdab", 3, 6));
    EXPECT_TRUE(Holds(Plain_View("", 7) & ab, "ab", 1, 2));
    // A single character counts as a text indexed 1 .. 1.
    EXPECT_TRUE(Holds(empty & 'c', "c", 1, 1));
    EXPECT_TRUE(Holds(ab & 'c', "abc", 1, 3));
    EXPECT_TRUE(Holds('c' & ab, "cab", 1, 3));
    EXPECT_TRUE(Holds('c' & empty, "c", 1, 1));
    EXPECT_TRUE(Holds(ab & ab, "abab", 1, 4));
    EXPECT_TRUE(Holds(ab & "xyz", "abxyz", 1, 5));
    EXPECT_TRUE(Holds(ab & "", "ab", 1, 2));
    // The capacity plays no part: the join is as long as both texts.
    EXPECT_TRUE(Holds(ab & Holding<5>("cdefg"), "abcdefg", 1, 7));
}

TEST(Join, ResultBeyondTheLargestIndexIsARangeError) {
    const auto ab = Holding<5>("ab");
    // "yz" joined with "ab" would end at 2147483646 + 4 - 1 = 2147483649, past the largest int32
    // index, so it throws. "za" ends exactly at 2147483647 and is accepted.
    EXPECT_THROW((void)(Plain_View("yz", 2147483646) & ab), Constraint_Error);
    EXPECT_TRUE(Holds(Plain_View("z", 2147483646) & Holding<5>("a"), "za", 2147483646, 2147483647));
}

// `&` binds more loosely than `==`: `s & a == b` is `s & (a == b)`, which must
// not compile into a join with a bool; nor may a number pass for a character.
template <typename L, typename R>
concept Joinable = requires(const L& l, const R& r) {
    l& r;
};
static_assert(Joinable<Varying_String<5>, char>);
static_assert(Joinable<char, Varying_String<5>>);
static_assert(Joinable<Varying_String<5>, char[3]>);
static_assert(Joinable<Varying_String<5>, Plain_String>);
// A bool, an int or a bare pointer must be refused, while a char array of known size is accepted
// as a text.
static_assert(!Joinable<Varying_String<5>, bool>);
static_assert(!Joinable<bool, Varying_String<5>>);
static_assert(!Joinable<Varying_String<5>, int>);
static_assert(!Joinable<Varying_String<5>, const char*>);

template <typename T, typename S>
concept Assignable_From = requires(T& t, const S& s) {
    Assign(t, s);
};
static_assert(Assignable_From<Varying_String<5>, char>);
// Only a real character may be assigned: bool and int are refused even though they convert to
// char.
static_assert(!Assignable_From<Varying_String<5>, bool>);
static_assert(!Assignable_From<Varying_String<5>, int>);

} // namespace
