// Interned strings: one shared copy per distinct text, in text order.
#include "varying_strings.hpp"
#include "varying_strings_test.hpp"
#include "varying_strings_testing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Varying_Strings;

// A global built before anything is interned, so it is destroyed after
// whatever the first interning builds; at that point it still reads and
// frees the pointer it holds.
struct Holder_At_Exit {
    String_Pointer Text = nullptr;
    ~Holder_At_Exit() {
        if (Text == nullptr) return;
        const bool intact = String_Pointer_Image(Text) == Plain_View("held to the end");
        Free(Text);
        if (!intact || Text != nullptr) std::_Exit(3);
    }
} Holder;

// Each test starts from an empty list.
class Interning : public testing::Test {
protected:
    void SetUp() override { Testing::Forget_Interned(); }
    void TearDown() override {
        Testing::Fail_Allocation(-1);
        Testing::Forget_Interned();
    }

    // The texts of the list from its head.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const String_Pointer text : Testing::Interned())
            texts.emplace_back(text->Text());
        return texts;
    }
};

using Texts_Are = std::vector<std::string>;

TEST_F(Interning, FirstCallCopiesTheText) {
    std::string source = "abc";
    const String_Pointer first = Pointer_To(Plain_View(source));
    source = "xyz";
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Holds(*first, "abc", 1, 3));
    EXPECT_EQ(Testing::Interned(), std::vector{first});
    EXPECT_EQ(Testing::Cursor(), first);
}

TEST_F(Interning, EqualTextsShareOneCopyWithTheFirstIndexRange) {
    const String_Pointer first = Pointer_To("abc");
    const String_Pointer again = Pointer_To("abc");
    const String_Pointer elsewhere = Pointer_To(Plain_View("abc", 5));
    EXPECT_EQ(again, first);
    EXPECT_EQ(elsewhere, first);
    EXPECT_TRUE(Holds(*first, "abc", 1, 3));
    EXPECT_EQ(Texts(), Texts_Are{"abc"});
}

TEST_F(Interning, ListStaysInTextOrderWhateverTheOrderOfCalls) {
    const String_Pointer a = Pointer_To("a");
    Pointer_To("c");
    const String_Pointer b = Pointer_To("b");
    EXPECT_EQ(Texts(), (Texts_Are{"a", "b", "c"}));
    EXPECT_EQ(Testing::Cursor(), b);
    // Before every text: the new head.
    const String_Pointer head = Pointer_To("A");
    EXPECT_EQ(Testing::Interned().front(), head);
    EXPECT_EQ(Testing::Cursor(), head);
    // Found from the cursor and from the head alike.
    EXPECT_EQ(Pointer_To("b"), b);
    EXPECT_EQ(Pointer_To("a"), a);
    EXPECT_EQ(Texts(), (Texts_Are{"A", "a", "b", "c"}));
}

TEST_F(Interning, TextOrderIsByUnsignedCodeThenLength) {
    for (const Plain_View text :
         {Plain_View("b"), Plain_View("\xE9"), Plain_View("abc"), Plain_View("ab"), Plain_View(""),
          Plain_View("a"), Plain_View("A"), Plain_View("~"), Plain_View("", -4)})
        Pointer_To(text);
    EXPECT_EQ(Texts(), (Texts_Are{"", "A", "a", "ab", "abc", "b", "~", "\xE9"}));
    // The empty text keeps the range it was first given.
    EXPECT_TRUE(Holds(*Testing::Interned().front(), "", 1, 0));
}

TEST_F(Interning, ExhaustedHeapLeavesTheListAsItWas) {
    Pointer_To("a");
    const String_Pointer c = Pointer_To("c");
    // The copy of the text fails, then the node after a successful copy.
    for (const int successes : {0, 1}) {
        Testing::Fail_Allocation(successes);
        EXPECT_THROW(Pointer_To("b"), Storage_Error) << successes;
        EXPECT_EQ(Texts(), (Texts_Are{"a", "c"}));
        EXPECT_EQ(Testing::Cursor(), c);
    }
    EXPECT_EQ(Texts(), (Texts_Are{"a", "c"}));
    // A text already in the list asks nothing of the heap.
    Testing::Fail_Allocation(0);
    EXPECT_EQ(Pointer_To("c"), c);
}

TEST_F(Interning, FreeReleasesOnlyTheCallersOwnText) {
    String_Pointer null_pointer = nullptr;
    Free(null_pointer);
    EXPECT_EQ(null_pointer, nullptr);

    // A text the caller put on the heap is released (ASan tells a leak).
    String_Pointer own = std::make_unique<const Plain_String>("abc", 5).release();
    Free(own);
    EXPECT_EQ(own, nullptr);

    // An interned text stays for every other holder of the pointer.
    String_Pointer interned = Pointer_To("shared");
    const String_Pointer other = Pointer_To("shared");
    Free(interned);
    EXPECT_EQ(interned, nullptr);
    EXPECT_TRUE(Holds(*other, "shared", 1, 6));
    EXPECT_EQ(Pointer_To("shared"), other);
}

TEST_F(Interning, ImageOfAPointer) {
    EXPECT_TRUE(Holds(String_Pointer_Image(nullptr), "null", 1, 4));
    EXPECT_TRUE(Holds(String_Pointer_Image(Pointer_To(Plain_View("abc", 5))), "abc", 5, 7));
    EXPECT_TRUE(Holds(String_Pointer_Image(Pointer_To(Plain_View("", 9))), "", 9, 8));
}

// Interned texts, and the list's lock, outlast the destructors that run at
// exit.
TEST_F(Interning, TextsLiveUntilTheProcessEnds) {
    EXPECT_EXIT(
        {
            Holder.Text = Pointer_To("held to the end");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// The interned text cannot be changed through the pointer.
static_assert(std::is_same_v<String_Pointer, const Plain_String*>);

// A race shows only now and then: several rounds give it more chances.
TEST_F(Interning, ThreadsInterningAtOnceShareOneCopyPerText) {
    constexpr int thread_count = 8;
    constexpr int text_count = 500;
    for (int round = 0; round < 4 && !HasFailure(); ++round) {
        Testing::Forget_Interned();
        std::vector<std::vector<String_Pointer>> found(thread_count,
                                                       std::vector<String_Pointer>(text_count));
        std::atomic<bool> go = false;
        std::vector<std::thread> threads;
        for (int t = 0; t < thread_count; ++t) {
            threads.emplace_back([t, &found, &go] {
                while (!go)
                    std::this_thread::yield();
                // Each thread takes the texts in its own order.
                for (int k = 0; k < text_count; ++k) {
                    const int n = (k * 7 + t * 31) % text_count;
                    const std::string text = "text " + std::to_string(n);
                    found[static_cast<std::size_t>(t)][static_cast<std::size_t>(n)] =
                        Pointer_To(Plain_View(text));
                }
            });
        }
        go = true;
        for (std::thread& thread : threads)
            thread.join();

        const std::vector<String_Pointer> list = Testing::Interned();
        ASSERT_EQ(list.size(), std::size_t{text_count});
        EXPECT_TRUE(
            std::adjacent_find(list.begin(), list.end(), [](String_Pointer a, String_Pointer b) {
                return a->Text() >= b->Text();
            }) == list.end());
        for (int t = 1; t < thread_count; ++t)
            EXPECT_EQ(found[static_cast<std::size_t>(t)], found[0]);
        for (const String_Pointer text : found[0])
            EXPECT_NE(std::find(list.begin(), list.end(), text), list.end());
    }
}

} // namespace
