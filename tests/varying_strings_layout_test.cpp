// Trimming, case changes, field layout and digit grouping.
#include "varying_strings.hpp"
#include "varying_strings_test.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Varying_Strings;

struct Trim_Case {
    Plain_View item;
    const char* text;
    std::int32_t first, last;
};

// Only blanks are dropped, so tabs stay. The result keeps the item's own indices: "  ab  " from 1
// drops two blanks and gives "ab  " at 3..6, and from 5 it gives 7..10. An empty result is always
// given as 1..0, whatever the item's first index, even -4. In the last case "  7" from 2147483645
// ends at 2147483647, the largest int32 index, and the kept "7" stands at that index.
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
    // Streaming the item names the case that failed.
    for (const Trim_Case& c : cases)
        EXPECT_TRUE(Holds(Left_Trimmed(c.item), c.text, c.first, c.last)) << c.item;
}

// Bounded and dynamic items count from 1. A dynamic string assigned from a view that starts at 8
// still gives "42" at 2..3, because the assignment does not keep the view's first index.
TEST(Left_Trimmed, BoundedAndDynamicItemsGiveTheirPositions) {
    EXPECT_TRUE(Holds(Left_Trimmed(Holding<10>("  aB c ")), "aB c ", 3, 7));
    EXPECT_TRUE(Holds(Left_Trimmed(Varying_String<10>()), "", 1, 0));
    Dynamic_String dynamic;
    EXPECT_TRUE(Holds(Left_Trimmed(dynamic), "", 1, 0));
    Assign(dynamic, Plain_View(" 42", 8));
    EXPECT_TRUE(Holds(Left_Trimmed(dynamic), "42", 2, 3));
}

// Both_Trimmed drops blanks at each end but keeps inner ones. "  a b  " from 2147483641 runs to
// 2147483647 and keeps "a b" at 2147483643..2147483645, so the indices near the top stay exact.
TEST(Both_Trimmed, AndRightTrimmed) {
    const Trim_Case both[] = {
        {"  ab  ", "ab", 3, 4},
        {Plain_View("  ab  ", 5), "ab", 7, 8},
        {"\tab\t", "\tab\t", 1, 4},
        {"a", "a", 1, 1},
        {"    ", "", 1, 0},
        {"", "", 1, 0},
        {Plain_View("  a b  ", 2147483641), "a b", 2147483643, 2147483645},
    };
    for (const Trim_Case& c : both)
        EXPECT_TRUE(Holds(Both_Trimmed(c.item), c.text, c.first, c.last)) << c.item;
    // Right_Trimmed never moves the first index. "  ab  " from 5 keeps 5..8, and a result of
    // blanks only is empty at 1..0.
    const Trim_Case right[] = {
        {"  ab  ", "  ab", 1, 4},
        {Plain_View("  ab  ", 5), "  ab", 5, 8},
        {"\tab\t", "\tab\t", 1, 4},
        {"    ", "", 1, 0},
        {"", "", 1, 0},
        {Plain_View("7  ", 2147483645), "7", 2147483645, 2147483645},
    };
    for (const Trim_Case& c : right)
        EXPECT_TRUE(Holds(Right_Trimmed(c.item), c.text, c.first, c.last)) << c.item;
}

// Holding<10>("xxxxxxxxxx") fills all ten places, so after the shorter assignment three x's stay
// stored past Length. If they were read, Right_Trimmed would find no trailing blank to drop.
TEST(Both_Trimmed, BoundedItemReadsOnlyItsText) {
    // Characters left beyond Length by a longer earlier text play no part.
    Varying_String<10> item = Holding<10>("xxxxxxxxxx");
    Assign(item, "  aB c ");
    // The seven characters "  aB c " lose two blanks in front and one behind, which leaves
    // positions 3..6.
    EXPECT_TRUE(Holds(Both_Trimmed(item), "aB c", 3, 6));
    EXPECT_TRUE(Holds(Right_Trimmed(item), "  aB c", 1, 6));
    // A bounded item full of blanks trims to the empty 1..0.
    EXPECT_TRUE(Holds(Both_Trimmed(Holding<4>("    ")), "", 1, 0));
}

// The results count from 1 even for an item that starts at 4. The marks @ [ ` { sit next to the
// letters in ASCII, just outside A..Z and a..z, so a range check that is off by one would change
// them.
TEST(Case_Changes, TouchOnlyTheAsciiLetters) {
    EXPECT_TRUE(Holds(Lower_Case(Plain_View("AbC", 4)), "abc", 1, 3));
    EXPECT_TRUE(Holds(Upper_Case(Plain_View("AbC", 4)), "ABC", 1, 3));
    EXPECT_TRUE(Holds(Lower_Case("Q q 7 @[`{"), "q q 7 @[`{", 1, 10));
    EXPECT_TRUE(Holds(Upper_Case("z Z 7 @[`{"), "Z Z 7 @[`{", 1, 10));
    EXPECT_TRUE(Holds(Lower_Case(""), "", 1, 0));
    EXPECT_TRUE(Holds(Upper_Case(Plain_View("", -3)), "", 1, 0));
    EXPECT_TRUE(Holds(Lower_Case("   "), "   ", 1, 3));
    // Codes 128 to 255, whatever the locale or the signedness of char.
    std::string high;
    // Each code from 128 to 255 goes in once. All three case changes must give the text back
    // unchanged.
    for (int code = 128; code <= 255; ++code)
        high.push_back(static_cast<char>(code));
    // This is 128, one character for each high code.
    const auto length = static_cast<std::int32_t>(high.size());
    EXPECT_TRUE(Holds(Lower_Case(Plain_View(high)), high, 1, length));
    EXPECT_TRUE(Holds(Upper_Case(Plain_View(high)), high, 1, length));
    EXPECT_TRUE(Holds(Mixed_Case(Plain_View(high)), high, 1, length));
    EXPECT_TRUE(Holds(Lower_Case(Holding<4>("MiXe")), "mixe", 1, 4));
    EXPECT_TRUE(Holds(Upper_Case(Holding<4>("MiXe")), "MIXE", 1, 4));
}

// A word starts at the first character and after each '_' or '.'. Its first letter is raised and
// every other letter is lowered, while a blank does not start a word: "hello world" gives "Hello
// world". A blank or digit in the first place takes the word start, so " hello" and "9am" keep a
// small letter. The item starts at 5 in every case, yet the result starts at 1.
TEST(Mixed_Case, WordsStartAtTheBeginningAndAfterUnderscoreOrPeriod) {
    struct Case {
        const char* item;
        const char* text;
    };
    const Case cases[] = {
        {"LEFT", "Left"},
        {"RIGHT", "Right"},
        {"hello world", "Hello world"},
        {"a.b_c d", "A.B_C d"},
        {" hello", " hello"},
        {"9am", "9am"},
        {"x__y", "X__Y"},
        {".net", ".Net"},
        {"_x", "_X"},
        {"dYNAMIC_eRROR", "Dynamic_Error"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // The result is as long as the expected text, since only letters change.
        const auto length = static_cast<std::int32_t>(std::string_view(c.text).size());
        EXPECT_TRUE(Holds(Mixed_Case(Plain_View(c.item, 5)), c.text, 1, length)) << c.item;
    }
    EXPECT_TRUE(Holds(Mixed_Case(Holding<10>("var_string")), "Var_String", 1, 10));
}

// A fill is split with the larger half on the left: "ab" in width 5 gets 2 blanks before and 1
// after. trailing_blanks=false drops the right half, which gives "  ab". A cut keeps the item's
// indices and takes the smaller half from the left. "abcdefg" at 3..9 in width 4 drops 1 on the
// left and 2 on the right, giving "bcde" at 4..7. Width 0 of "abc" at 3..5 leaves the empty 4..3.
// Filled results start at 1.
TEST(Centered, InAFieldOfTheGivenWidth) {
    struct Case {
        Plain_View item;
        std::int32_t width;
        bool trailing_blanks;
        const char* text;
        std::int32_t first, last;
    };
    const Case cases[] = {
        {"ab", 5, true, "  ab ", 1, 5},
        {"ab", 5, false, "  ab", 1, 4},
        {"ab", 6, false, "  ab", 1, 4},
        {"ab", 6, true, "  ab  ", 1, 6},
        {"ab", 3, true, " ab", 1, 3},
        {"ab", 3, false, " ab", 1, 3},
        {Plain_View("ab", 7), 2, true, "ab", 7, 8},
        {Plain_View("abcdefg", 3), 4, true, "bcde", 4, 7},
        {Plain_View("abcdefgh", 3), 4, true, "cdef", 5, 8},
        {Plain_View("abc", 3), 0, true, "", 4, 3},
        {"", 3, true, "   ", 1, 3},
        {"", 3, false, "  ", 1, 2},
        {Plain_View("", 9), 0, true, "", 9, 8},
        {Plain_View("abc", 2147483645), 1, true, "b", 2147483646, 2147483646},
    };
    // The message names the item and the width.
    for (const Case& c : cases)
        EXPECT_TRUE(Holds(Centered(c.item, c.width, c.trailing_blanks), c.text, c.first, c.last))
            << c.item << " in " << c.width;
}

// Side names the end where characters are cut or blanks are added. "abcdef" at 3..8 cut to 4 from
// the left gives "cdef" at 5..8, and from the right "abcd" at 3..6. A fill on the left counts from
// 1. A fill on the right keeps the first index 3, except for an empty item, which counts from 1. A
// cut to 0 is empty just past the cut: 6..5 from the left, 3..2 from the right.
TEST(Fixed_Length, CutsOrFillsAtTheNamedEnd) {
    struct Case {
        Plain_View item;
        std::int32_t width;
        Side side;
        const char* text;
        std::int32_t first, last;
    };
    const Case cases[] = {
        {Plain_View("abcdef", 3), 4, Side::Left, "cdef", 5, 8},
        {Plain_View("abcdef", 3), 4, Side::Right, "abcd", 3, 6},
        {Plain_View("ab", 3), 5, Side::Left, "   ab", 1, 5},
        {Plain_View("ab", 3), 5, Side::Right, "ab   ", 3, 7},
        {Plain_View("ab", 3), 2, Side::Left, "ab", 3, 4},
        {"", 3, Side::Left, "   ", 1, 3},
        {Plain_View("", 6), 3, Side::Right, "   ", 1, 3},
        {Plain_View("abc", 3), 0, Side::Left, "", 6, 5},
        {Plain_View("abc", 3), 0, Side::Right, "", 3, 2},
        {Plain_View("", 6), 0, Side::Right, "", 6, 5},
        {Plain_View("abc", 2147483645), 2, Side::Left, "bc", 2147483646, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Holds(Fixed_Length(c.item, c.width, c.side), c.text, c.first, c.last))
            << c.item << " to " << c.width;
}

// "abc" stands at 2147483645..2147483647. A Left cut to 0 would start at 2147483648. A Right fill
// to 4 keeps the first index and would end at 2147483648. Neither fits in int32.
TEST(Fixed_Length, IndexBeyondTheLargestIsARangeError) {
    // The empty cut after a text that ends at the largest index, and a fill
    // that would run past it, have no index to stand at.
    EXPECT_THROW((void)Fixed_Length(Plain_View("abc", 2147483645), 0, Side::Left),
                 Constraint_Error);
    EXPECT_THROW((void)Fixed_Length(Plain_View("abc", 2147483645), 4, Side::Right),
                 Constraint_Error);
}

// true turns each blank into '_' and false turns each '_' into a blank. Tabs stay as they are, and
// the result counts from 1.
TEST(Underscores, BothWays) {
    EXPECT_TRUE(Holds(Underscores(Plain_View("a b_c", 4), true), "a_b_c", 1, 5));
    EXPECT_TRUE(Holds(Underscores(Plain_View("a b_c", 4), false), "a b c", 1, 5));
    EXPECT_TRUE(Holds(Underscores("  ", true), "__", 1, 2));
    EXPECT_TRUE(Holds(Underscores("a\tb", true), "a\tb", 1, 3));
    EXPECT_TRUE(Holds(Underscores(Holding<5>("a b"), true), "a_b", 1, 3));
}

// A width below 0, down to the int32 minimum, throws even when the item is empty.
TEST(Field_Layout, NegativeWidthIsARangeError) {
    for (const std::int32_t width : {-1, -2147483647 - 1}) {
        EXPECT_THROW((void)Centered("ab", width, true), Constraint_Error);
        EXPECT_THROW((void)Fixed_Length("ab", width, Side::Left), Constraint_Error);
        EXPECT_THROW((void)Centered(Dynamic_String(), width, false), Constraint_Error);
        EXPECT_THROW((void)Fixed_Length(Varying_String<2>(), width, Side::Right), Constraint_Error);
    }
}

// empty_buffer is assigned "x" and then "", so it keeps a buffer but no text, while none is never
// assigned. Both must act as the empty text here. Centered without trailing blanks keeps only the
// left half of the fill: 2 of 4.
TEST(Field_Layout, DynamicStringWithoutBufferIsTheEmptyText) {
    Dynamic_String empty_buffer;
    Assign(empty_buffer, "x");
    Assign(empty_buffer, "");
    const Dynamic_String none;
    // The cast gives the braced list a single pointer type.
    for (const Dynamic_String* item : {&none, static_cast<const Dynamic_String*>(&empty_buffer)}) {
        const Dynamic_String& d = *item;
        EXPECT_TRUE(Holds(Both_Trimmed(d), "", 1, 0));
        EXPECT_TRUE(Holds(Left_Trimmed(d), "", 1, 0));
        EXPECT_TRUE(Holds(Right_Trimmed(d), "", 1, 0));
        EXPECT_TRUE(Holds(Lower_Case(d), "", 1, 0));
        EXPECT_TRUE(Holds(Upper_Case(d), "", 1, 0));
        EXPECT_TRUE(Holds(Mixed_Case(d), "", 1, 0));
        EXPECT_TRUE(Holds(Underscores(d, true), "", 1, 0));
        EXPECT_TRUE(Holds(Fixed_Length(d, 3, Side::Left), "   ", 1, 3));
        EXPECT_TRUE(Holds(Fixed_Length(d, 3, Side::Right), "   ", 1, 3));
        EXPECT_TRUE(Holds(Fixed_Length(d, 0, Side::Right), "", 1, 0));
        EXPECT_TRUE(Holds(Centered(d, 4, true), "    ", 1, 4));
        EXPECT_TRUE(Holds(Centered(d, 4, false), "  ", 1, 2));
        EXPECT_TRUE(Holds(Centered(d, 0, false), "", 1, 0));
    }
}

// The assignment from a view at 5 still gives positions 1..6. In Mixed_Case the leading blank
// takes the word start, so 'A' is lowered and the 'c' after '_' is raised. Centered in width 2
// drops 2 on each side, giving "b_" at 3..4. Separated from the Left every 4 splits into " Ab_"
// and "c ".
TEST(Field_Layout, DynamicStringGivesItsPositions) {
    Dynamic_String item;
    Assign(item, Plain_View(" Ab_c ", 5));
    EXPECT_TRUE(Holds(Both_Trimmed(item), "Ab_c", 2, 5));
    EXPECT_TRUE(Holds(Right_Trimmed(item), " Ab_c", 1, 5));
    EXPECT_TRUE(Holds(Lower_Case(item), " ab_c ", 1, 6));
    EXPECT_TRUE(Holds(Upper_Case(item), " AB_C ", 1, 6));
    EXPECT_TRUE(Holds(Mixed_Case(item), " ab_C ", 1, 6));
    EXPECT_TRUE(Holds(Underscores(item, false), " Ab c ", 1, 6));
    EXPECT_TRUE(Holds(Centered(item, 2, true), "b_", 3, 4));
    EXPECT_TRUE(Holds(Fixed_Length(item, 2, Side::Left), "c ", 5, 6));
    EXPECT_TRUE(Holds(Separated(item, 4, '|', Side::Left), " Ab_|c ", 1, 7));
}

// The symbol goes between groups of `every` characters, counted from the `from` end, so any short
// group falls at the other end. "1234567" from the right is 1|234|567 and from the left 123|456|7.
// A length that is a multiple of `every` adds no symbol at the edge. The item's first index has no
// effect, and the result always counts from 1. The symbol may be a character of the text itself,
// as in "11111".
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
    // The expected length is taken from the expected text, which includes the symbols.
    for (const Case& c : cases) {
        const std::int32_t length = static_cast<std::int32_t>(std::string_view(c.text).size());
        EXPECT_TRUE(Holds(Separated(c.item, c.every, c.symbol, c.from), c.text, 1, length))
            << c.item << " every " << c.every;
    }
}

// The one-argument form uses these defaults for every kind of item.
TEST(Separated, DefaultsAndStringMembers) {
    EXPECT_EQ(Default_Separation_Size, 3);
    EXPECT_EQ(Default_Separation_Symbol, ',');
    EXPECT_TRUE(Holds(Separated("1234567"), "1,234,567", 1, 9));
    EXPECT_TRUE(Holds(Separated(Holding<10>("1234567")), "1,234,567", 1, 9));
    EXPECT_TRUE(Holds(Separated(Varying_String<10>()), "", 1, 0));
    EXPECT_TRUE(Holds(Separated(Dynamic_String()), "", 1, 0));
}

// A group size below 1 throws even for an empty item.
TEST(Separated, GroupSizeBelowOneIsARangeError) {
    for (const std::int32_t every : {0, -1, -2147483647 - 1}) {
        EXPECT_THROW((void)Separated("", every), Constraint_Error) << every;
        EXPECT_THROW((void)Separated("123", every), Constraint_Error) << every;
        EXPECT_THROW((void)Separated(Dynamic_String(), every), Constraint_Error) << every;
    }
}

} // namespace
