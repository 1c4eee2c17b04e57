// The heap-backed string: its buffer, ownership and heap exhaustion; and the
// assignments and joins that involve it or a plain-string target.
#include "varying_strings.hpp"
#include "varying_strings_test.hpp"
#include "varying_strings_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Varying_Strings;

// Assigns into a fresh dynamic string, so the result's buffer is exactly the text's length and its
// indices run from 1.
Dynamic_String Dynamic(const Plain_View text) {
    Dynamic_String result;
    Assign(result, text);
    return result;
}

// A heap that gives out only `successes` more requests of the unit on this
// thread, for the life of the object.
class Failing_Heap {
public:
    // Copies are deleted so that the single destructor resets the unit's allocation limit exactly
    // once.
    explicit Failing_Heap(const int successes = 0) { Testing::Fail_Allocation(successes); }
    Failing_Heap(const Failing_Heap&) = delete;
    Failing_Heap& operator=(const Failing_Heap&) = delete;
    ~Failing_Heap() { Testing::Fail_Allocation(-1); }
};

// A string without a buffer still answers every read: the text is empty at 1 .. 0, and the
// out-of-range element is '\0'.
TEST(Dynamic_String, NewOneHasNoBuffer) {
    Dynamic_String item = Empty<Dynamic_String>();
    EXPECT_FALSE(Testing::Has_Buffer(item));
    EXPECT_EQ(Length(item), 0);
    EXPECT_TRUE(Holds(String_Of(item), "", 1, 0));
    EXPECT_EQ(Element_Of(item, 1), '\0');
    EXPECT_TRUE(Holds(Slice_Of(item, 1, 5), "", 1, 0));
    Free(item);
    EXPECT_FALSE(Testing::Has_Buffer(item));
    EXPECT_EQ(Length(item), 0);
}

TEST(Dynamic_String, ReadOnlyOperations) {
    const Dynamic_String hello = Dynamic("Hello");
    EXPECT_EQ(Element_Of(hello, 1), 'H');
    EXPECT_EQ(Element_Of(hello, 5), 'o');
    // Indices outside 1 .. 5, above or below, give '\0' rather than an error.
    EXPECT_EQ(Element_Of(hello, 6), '\0');
    EXPECT_EQ(Element_Of(hello, 0), '\0');
    // Slice_Of clamps to the text: 99 becomes 5, 0 becomes 1 in the next case, and a reversed
    // range gives an empty slice at 1 .. 0 rather than at 3 .. 2.
    EXPECT_TRUE(Holds(Slice_Of(hello, 4, 99), "lo", 4, 5));
    EXPECT_TRUE(Holds(Slice_Of(hello, 0, 2), "He", 1, 2));
    EXPECT_TRUE(Holds(Slice_Of(hello, 3, 2), "", 1, 0));
    EXPECT_TRUE(Holds(String_Of(hello), "Hello", 1, 5));
}

TEST(Dynamic_String, BufferGrowsToExactlyTheLongestTextAndNeverShrinks) {
    Dynamic_String item;
    Assign(item, "abc");
    EXPECT_EQ(Testing::Capacity(item), 3);
    const char* const first_buffer = Testing::Buffer_Address(item);

    // The source's own indices (4 .. 5) do not carry over; the stored text is numbered from 1.
    Assign(item, Plain_View("de", 4));
    EXPECT_EQ(Testing::Buffer_Address(item), first_buffer);
    EXPECT_EQ(Testing::Capacity(item), 3);
    EXPECT_TRUE(Holds(String_Of(item), "de", 1, 2));

    // Six characters do not fit the capacity of 3, so a new buffer of exactly 6 replaces the old
    // one.
    Assign(item, "ghijkl");
    EXPECT_EQ(Testing::Capacity(item), 6);
    EXPECT_TRUE(Holds(String_Of(item), "ghijkl", 1, 6));
    const char* const second_buffer = Testing::Buffer_Address(item);

    Assign(item, "");
    EXPECT_EQ(Testing::Buffer_Address(item), second_buffer);
    EXPECT_EQ(Length(item), 0);
    EXPECT_TRUE(Holds(String_Of(item), "", 1, 0));

    Assign(item, 'x');
    EXPECT_EQ(Testing::Buffer_Address(item), second_buffer);
    EXPECT_TRUE(Holds(String_Of(item), "x", 1, 1));

    // A source with a negative index empties the text and keeps the buffer.
    Assign(item, Plain_View("", -2));
    // Even with the odd first index of -2, the text becomes empty and the buffer stays.
    EXPECT_EQ(Length(item), 0);
    EXPECT_EQ(Testing::Buffer_Address(item), second_buffer);

    Free(item);
    EXPECT_FALSE(Testing::Has_Buffer(item));
    EXPECT_EQ(Length(item), 0);
    // Freeing a string that has no buffer is allowed and changes nothing.
    Free(item);
    EXPECT_FALSE(Testing::Has_Buffer(item));

    // Usable again after Free.
    Assign(item, "ab");
    // After Free the capacity starts over at the new length, 2, and not at the earlier 6.
    EXPECT_EQ(Testing::Capacity(item), 2);
}

TEST(Dynamic_String, CharacterGetsABufferOfOne) {
    Dynamic_String item;
    Assign(item, 'c');
    EXPECT_EQ(Testing::Capacity(item), 1);
    EXPECT_TRUE(Holds(String_Of(item), "c", 1, 1));
}

// Empty sources of all three kinds (a literal, a bounded string, a dynamic string) leave a string
// that has no buffer without one.
TEST(Dynamic_String, EmptyTextGivesNoBufferToAStringWithout) {
    Dynamic_String item;
    Assign(item, "");
    EXPECT_FALSE(Testing::Has_Buffer(item));
    Assign(item, Varying_String<4>());
    EXPECT_FALSE(Testing::Has_Buffer(item));
    Assign(item, Dynamic_String());
    EXPECT_FALSE(Testing::Has_Buffer(item));
}

TEST(Dynamic_String, FromTheOtherStringKinds) {
    Dynamic_String item;
    Assign(item, Holding<10>("abcd"));
    EXPECT_EQ(Testing::Capacity(item), 4);
    EXPECT_TRUE(Holds(String_Of(item), "abcd", 1, 4));
    Assign(item, Dynamic("xyzxyz"));
    EXPECT_EQ(Testing::Capacity(item), 6);
    EXPECT_TRUE(Holds(String_Of(item), "xyzxyz", 1, 6));
    // Assigning a string to itself keeps its text.
    Assign(item, item);
    EXPECT_TRUE(Holds(String_Of(item), "xyzxyz", 1, 6));
}

TEST(Dynamic_String, CopiesOwnTheirBuffers) {
    Dynamic_String original = Dynamic("abc");
    Dynamic_String copy = original;
    // The copy gets a buffer of its own, so changing and freeing the original leaves it intact.
    EXPECT_NE(Testing::Buffer_Address(copy), Testing::Buffer_Address(original));
    Assign(original, "xyz");
    Free(original);
    EXPECT_TRUE(Holds(String_Of(copy), "abc", 1, 3));

    Dynamic_String assigned = Dynamic("longer text");
    assigned = copy;
    EXPECT_TRUE(Holds(String_Of(assigned), "abc", 1, 3));
    // Self copy-assignment keeps the text.
    assigned = assigned;
    EXPECT_TRUE(Holds(String_Of(assigned), "abc", 1, 3));

    // Without a buffer and with an empty one stay told apart.
    const Dynamic_String no_buffer;
    Dynamic_String empty_buffer = Dynamic("ab");
    Assign(empty_buffer, "");
    // Copying keeps the difference between having no buffer and having an empty one.
    EXPECT_FALSE(Testing::Has_Buffer(Dynamic_String(no_buffer)));
    EXPECT_TRUE(Testing::Has_Buffer(Dynamic_String(empty_buffer)));
    assigned = no_buffer;
    EXPECT_FALSE(Testing::Has_Buffer(assigned));
}

TEST(Dynamic_String, MovesTakeTheBuffer) {
    Dynamic_String source = Dynamic("abc");
    const char* const buffer = Testing::Buffer_Address(source);
    Dynamic_String moved = std::move(source);
    EXPECT_EQ(Testing::Buffer_Address(moved), buffer);
    // A moved-from string has no buffer and a length of 0, and can be used again.
    EXPECT_FALSE(Testing::Has_Buffer(source)); // NOLINT: the moved-from state is specified
    EXPECT_EQ(Length(source), 0);
    Dynamic_String target = Dynamic("xy");
    target = std::move(moved);
    EXPECT_TRUE(Holds(String_Of(target), "abc", 1, 3));
    EXPECT_FALSE(Testing::Has_Buffer(moved)); // NOLINT
}

TEST(Dynamic_String, ExhaustedHeapLeavesTheTargetEmptyWithoutBuffer) {
    // Each assignment fails at its first heap request. It must throw Dynamic_Error with the unit's
    // fixed message, and the target loses even its old "abc": it is left empty and without a
    // buffer.
    const auto check = [](auto&& assign) {
        Dynamic_String item = Dynamic("abc");
        try {
            const Failing_Heap heap;
            assign(item);
            FAIL() << "no error";
        } catch (const Dynamic_Error& error) {
            EXPECT_EQ(error.Full_Name(), "VARYING_STRINGS.DYNAMIC_ERROR");
            EXPECT_EQ(error.Message(), "varying_strings:107");
        }
        EXPECT_FALSE(Testing::Has_Buffer(item));
        EXPECT_EQ(Length(item), 0);
        EXPECT_TRUE(Holds(String_Of(item), "", 1, 0));
        // The object stays usable.
        Assign(item, "abcdef");
        EXPECT_TRUE(Holds(String_Of(item), "abcdef", 1, 6));
    };
    check([](Dynamic_String& item) { Assign(item, "abcdef"); });
    check([](Dynamic_String& item) { Assign(item, Holding<8>("abcdef")); });
    const Dynamic_String six = Dynamic("abcdef");
    check([&six](Dynamic_String& item) { Assign(item, six); });
    // The Free is needed so that even a one-character assignment must ask the heap.
    check([](Dynamic_String& item) {
        Free(item);
        Assign(item, 'c');
    });

    // A text that fits asks nothing of the heap.
    Dynamic_String fits = Dynamic("abcdef");
    const Failing_Heap heap;
    // "abcdef" left a buffer of 6, so "xyz" and 'x' fit it and make no request that could fail.
    EXPECT_NO_THROW(Assign(fits, "xyz"));
    EXPECT_NO_THROW(Assign(fits, 'x'));
}

TEST(Dynamic_String, ExhaustedHeapDuringACopy) {
    const Dynamic_String original = Dynamic("abc");
    const Failing_Heap heap;
    // Copy construction asks the heap too, and fails with the same Dynamic_Error.
    EXPECT_THROW(Dynamic_String copy(original), Dynamic_Error);
}

TEST(Results, ExhaustedHeapIsAStorageError) {
    const Failing_Heap heap;
    // Failing to allocate a returned result is a Storage_Error, which is not the Dynamic_Error of
    // a failing assignment.
    EXPECT_THROW((void)Line_Of('x', 3), Storage_Error);
}

// A result that would run past the largest index is refused before anything
// is allocated: with a heap that fails at the next request, the error is
// still the range error.
TEST(Results, BeyondTheLargestIndexFailBeforeAnyAllocation) {
    // "yz" at 2147483646 already ends at 2147483647, the largest index. Any longer result
    // overflows: Fixed_Length to 3 would end at 2147483648, and joining "ab" would end at
    // 2147483649.
    const Plain_View near_top("yz", 2147483646);
    const Dynamic_String long_text = Dynamic(Plain_View(std::string(1000, 'x')));
    const std::vector<std::pair<std::string, std::function<Plain_String()>>> cases = {
        {"Fixed_Length to 1.5e9 on the right",
         [&] { return Fixed_Length(near_top, 1'500'000'000, Side::Right); }},
        {"Fixed_Length by one on the right",
         [&] { return Fixed_Length(near_top, 3, Side::Right); }},
        {"plain & Dynamic_String", [&] { return near_top & long_text; }},
        {"plain & Varying_String", [&] { return near_top & Holding<5>("ab"); }},
    };
    for (const auto& [what, result] : cases) {
        SCOPED_TRACE(what);
        // The heap fails at the first request, so any allocation made before the range check would
        // surface as a different error.
        const Failing_Heap heap;
        EXPECT_THROW((void)result(), Constraint_Error);
    }
}

// --- Other targets and joins that involve a dynamic string -------------------------

TEST(Assign, IntoBoundedStringFromDynamicString) {
    Varying_String<4> target = Holding<4>("zz");
    // The bounded target of capacity 4 keeps only the first four characters.
    Assign(target, Dynamic("abcdef"));
    EXPECT_TRUE(Holds(String_Of(target), "abcd", 1, 4));
    Assign(target, Dynamic_String());
    EXPECT_EQ(Length(target), 0);
}

TEST(Assign, IntoPlainStringKeepsItsLengthAndIndices) {
    struct Case {
        const char* description;
        void (*assign)(Plain_String&);
        const char* text;
    };
    const Case cases[] = {
        {"shorter", [](Plain_String& t) { Assign(t, "abc"); }, "abc  "},
        {"longer", [](Plain_String& t) { Assign(t, Plain_View("abcdefg", 3)); }, "abcde"},
        {"character", [](Plain_String& t) { Assign(t, 'c'); }, "c    "},
        {"bounded", [](Plain_String& t) { Assign(t, Holding<9>("abcdefgh")); }, "abcde"},
        {"dynamic", [](Plain_String& t) { Assign(t, Dynamic("ab")); }, "ab   "},
        {"no buffer", [](Plain_String& t) { Assign(t, Dynamic_String()); }, "     "},
    };
    for (const Case& c : cases) {
        // The target keeps length 5 and indices 11 .. 15. Shorter sources are padded with blanks
        // and longer ones cut, and a source is copied from the start of its text, whatever its
        // first index.
        Plain_String target("zzzzz", 11);
        c.assign(target);
        EXPECT_TRUE(Holds(target, c.text, 11, 15)) << c.description;
    }
    Plain_String nothing("", 3);
    Assign(nothing, "abc");
    Assign(nothing, 'c');
    // An empty target takes nothing and keeps its bounds, 3 .. 2.
    EXPECT_TRUE(Holds(nothing, "", 3, 2));

    // A source that lies in the target itself.
    Plain_String self("abcde");
    // The source "cde" overlaps the target, yet it comes out as if it had been read before any
    // writing.
    Assign(self, Plain_View(self).Slice(3, 5));
    EXPECT_TRUE(Holds(self, "cde  ", 1, 5));
}

TEST(Join, WithDynamicStrings) {
    const Dynamic_String ab = Dynamic("ab");
    const Dynamic_String none;
    const Plain_String cd("cd", 3);
    // A non-empty left operand gives the result its first index: cd & ab runs 3 .. 6. An empty
    // left operand leaves the right's own indices, so "cd" stays at 3 .. 4. A dynamic string or a
    // character contributes indices from 1.
    EXPECT_TRUE(Holds(none & cd, "cd", 3, 4));
    EXPECT_TRUE(Holds(ab & cd, "abcd", 1, 4));
    EXPECT_TRUE(Holds(cd & ab, "cdab", 3, 6));
    EXPECT_TRUE(Holds(Plain_View("", 5) & ab, "ab", 1, 2));
    EXPECT_TRUE(Holds(ab & ab, "abab", 1, 4));
    EXPECT_TRUE(Holds(none & none, "", 1, 0));
    EXPECT_TRUE(Holds(ab & 'c', "abc", 1, 3));
    EXPECT_TRUE(Holds('c' & ab, "cab", 1, 3));
    EXPECT_TRUE(Holds(none & 'c', "c", 1, 1));
    EXPECT_TRUE(Holds('c' & none, "c", 1, 1));
    EXPECT_TRUE(Holds(ab & Holding<3>("xyz"), "abxyz", 1, 5));
    EXPECT_TRUE(Holds(Holding<3>("xyz") & ab, "xyzab", 1, 5));
    EXPECT_TRUE(Holds(Varying_String<3>() & none, "", 1, 0));
}

} // namespace
