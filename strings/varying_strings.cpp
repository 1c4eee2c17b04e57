/*
 * Implements the operations on plain, bounded and dynamic strings: copying, slicing, assignment,
 * concatenation, comparison, search, trimming, case mapping, field layout, digit grouping and a
 * shared list of interned texts. Most public overloads take their operands' View() and hand them
 * to one helper in the anonymous namespace. Those helpers build every new text through New_Text,
 * so each heap request first passes Heap_Request, and a failing one becomes Storage_Error
 * (Dynamic_Error for a dynamic buffer). Access is the one place here that reads and writes the
 * private fields of Varying_String_Base and Dynamic_String. The interning list is guarded by its
 * mutex and is never destroyed.
 */
#include "varying_strings.hpp"
#include "varying_strings_testing.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Varying_Strings {

namespace {

constexpr char Blank = ' ';

// --- The heap --------------------------------------------------------------

// The number of heap requests that may still succeed before one fails; below
// 0 none fails. Per thread, so that a test provokes only its own failure.
thread_local int requests_before_failure = -1;

// Every heap request of the unit passes here first.
void Heap_Request() {
    if (requests_before_failure < 0) return;
    // Post-decrement: with the counter at 2, two requests pass (2 to 1, 1 to 0), the third sees 0
    // and throws, and the counter is left at -1, so exactly one request fails.
    if (requests_before_failure-- == 0) throw std::bad_alloc();
}

// --- Characters ------------------------------------------------------------

// Codes are taken as unsigned, so 128 .. 255 never land among the letters.
constexpr char To_Lower(const char item) noexcept {
    const auto code = static_cast<unsigned char>(item);
    // Only ASCII capitals move, by the fixed distance 'a' - 'A': 'Q' becomes 'q', while '@' and
    // codes 128 .. 255 come back unchanged.
    return code >= 'A' && code <= 'Z' ? static_cast<char>(code + ('a' - 'A')) : item;
}

constexpr char To_Upper(const char item) noexcept {
    const auto code = static_cast<unsigned char>(item);
    return code >= 'a' && code <= 'z' ? static_cast<char>(code - ('a' - 'A')) : item;
}

// memmove with the empty case kept apart: a zero-length copy may involve a
// null pointer (the storage of a capacity 0 string, a missing buffer).
void Move_Characters(char* const to, const char* const from, const std::size_t count) noexcept {
    if (count > 0) std::memmove(to, from, count);
}

// Text order: character codes as unsigned numbers (memcmp's order), then the
// shorter text first.
int Compare(const std::string_view left, const std::string_view right) noexcept {
    // memcmp is called only on a common prefix of at least one character, because an empty view
    // may hold a null pointer. Example: "ab" against "abc" has an equal common part of 2, so the
    // shorter one comes first and the result is -1.
    const std::size_t common = std::min(left.size(), right.size());
    if (common > 0) {
        if (const int order = std::memcmp(left.data(), right.data(), common); order != 0)
            return order;
    }
    return left.size() < right.size() ? -1 : left.size() > right.size() ? 1 : 0;
}

// --- Results ---------------------------------------------------------------

// A new text of `length` characters indexed from `first`, written by
// `fill(char*)`. A result whose index range cannot exist is refused before
// anything is allocated or filled.
template <typename Fill>
Plain_String New_Text(const std::int64_t length, const std::int64_t first, Fill&& fill,
                      const std::source_location where = std::source_location::current()) {
    // Checked_32 refuses a length or a first index outside the 32-bit range before anything else
    // runs; Join and Center pass 64-bit sums here.
    const std::int32_t size = Checked_32(length, where);
    const std::int32_t from = Checked_32(first, where);
    // Refuses, for example, 10 characters from index 2147483640, because their last index would be
    // 2147483649.
    plain_string_detail::Check_Range(static_cast<std::size_t>(size), from, where);
    std::string text;
    try {
        // The test countdown is consulted before the real allocation, so a provoked failure and a
        // real bad_alloc both reach the same handler.
        Heap_Request();
        text.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        throw Storage_Error();
    }
    // fill runs only after the buffer has its final size, and it must write all size characters;
    // on a failed allocation it is never called.
    std::forward<Fill>(fill)(text.data());
    return Plain_String(std::move(text), from, where);
}

// A copy of a text with its own indices.
Plain_String Copy(const Plain_View item) {
    return New_Text(item.Length(), item.First(),
                    [&](char* const to) { Move_Characters(to, item.data(), item.Text().size()); });
}

// The empty text indexed 1 .. 0.
Plain_String Empty_Text() {
    return Plain_String();
}

// A character as a text indexed 1 .. 1. The view lies in `symbol`.
Plain_View Text_Of(const char& symbol) noexcept {
    // The view points at the caller's character and is valid only while that character lives;
    // every use here passes a parameter that outlives the call.
    return Plain_View(std::string_view(&symbol, 1));
}

// Index arithmetic is done in 64 bits: a plain text may end at the largest
// 32-bit index.
Plain_String Slice(const Plain_View item, const std::int64_t from, const std::int64_t to) {
    // An empty slice is indexed from..from - 1 wherever it lies; Checked_32 refuses a from outside
    // the 32-bit range.
    if (to < from) return Plain_String(std::string(), Checked_32(from));
    // A non-empty slice must lie inside item. Plain_View::Slice checks that, and the copy keeps
    // the slice's indices.
    return Copy(item.Slice(static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)));
}

std::size_t Offset(const Plain_View item, const std::int64_t index) noexcept {
    // The position in the underlying characters of an index of item's own range; index must not be
    // below First.
    return static_cast<std::size_t>(index - item.First());
}

} // namespace

// --- Access to the representations ---------------------------------------------

struct Access {
    static char* Data(Varying_String_Base& item) noexcept { return item.data_; }
    static void Set_Length(Varying_String_Base& item, const std::int32_t length) noexcept {
        item.length_ = length;
    }

    static bool Has_Buffer(const Dynamic_String& item) noexcept { return item.buffer_ != nullptr; }
    static std::int32_t Capacity(const Dynamic_String& item) noexcept {
        // Without a buffer the capacity reads as 0, whatever size_ holds.
        return item.buffer_ ? item.size_ : 0;
    }
    static char* Data(Dynamic_String& item) noexcept { return item.buffer_.get(); }
    static const char* Data(const Dynamic_String& item) noexcept { return item.buffer_.get(); }
    static void Set_Length(Dynamic_String& item, const std::int32_t length) noexcept {
        item.length_ = length;
    }

    static void Free(Dynamic_String& item) noexcept {
        // All three fields are reset, so a freed string has no buffer, capacity 0 and length 0,
        // the same state a moved-from string is left in.
        item.buffer_.reset();
        item.size_ = 0;
        item.length_ = 0;
    }

    // A new buffer of exactly `size` characters, unset, with Length 0. The
    // old buffer goes first, so the old text is lost either way; when the heap
    // cannot supply the new one, the string is left without a buffer.
    static void Allocate(Dynamic_String& target, const std::int32_t size) {
        Free(target);
        // A negative size asks for a buffer of 0 characters. That is still a buffer, so Has_Buffer
        // is true afterwards.
        const std::int32_t exact = std::max(size, 0);
        try {
            Heap_Request();
            target.buffer_ =
                std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(exact));
        } catch (const std::bad_alloc&) {
            throw Dynamic_Error();
        }
        // size_ is set only after the allocation succeeds, so after a failure the string stays
        // freed with capacity 0.
        target.size_ = exact;
    }
};

// --- The string types ------------------------------------------------------------

void Varying_String_Base::Copy_Text(const Varying_String_Base& other) noexcept {
    // Copies other's Length characters into this storage and takes its length; Move_Characters
    // keeps a zero-length copy away from a null pointer.
    Move_Characters(data_, other.data_, static_cast<std::size_t>(other.length_));
    length_ = other.length_;
}

Dynamic_String::Dynamic_String(const Dynamic_String& other) {
    // A source without a buffer gives a copy without a buffer. Otherwise the copy gets a buffer of
    // the source's full capacity, not just of its length.
    if (!other.buffer_) return;
    Access::Allocate(*this, other.size_);
    Move_Characters(buffer_.get(), other.buffer_.get(), static_cast<std::size_t>(other.length_));
    length_ = other.length_;
}

Dynamic_String::Dynamic_String(Dynamic_String&& other) noexcept
    : buffer_(std::move(other.buffer_)), size_(std::exchange(other.size_, 0)),
      length_(std::exchange(other.length_, 0)) {}

Dynamic_String& Dynamic_String::operator=(const Dynamic_String& other) {
    // The copy is built in a temporary and then moved in, so when its allocation throws, *this
    // keeps its old buffer and text.
    if (this != &other) *this = Dynamic_String(other);
    return *this;
}

Dynamic_String& Dynamic_String::operator=(Dynamic_String&& other) noexcept {
    if (this != &other) {
        // The old buffer is released and the source is left without a buffer, at capacity 0 and
        // length 0; the guard keeps a self-move from emptying the string.
        buffer_ = std::move(other.buffer_);
        size_ = std::exchange(other.size_, 0);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

// --- Storage and read-only operations ---------------------------------------------

namespace {

char Element(const Plain_View text, const std::int32_t index) noexcept {
    // Indices run from 1. Any index outside 1 .. Length gives '\0' rather than an error: in "abc",
    // index 0 and index 4 both give '\0'.
    return index >= 1 && index <= text.Length() ? text.data()[index - 1] : '\0';
}

// `text` is indexed 1 .. its length.
Plain_String Clipped_Slice(const Plain_View text, const std::int32_t from, const std::int32_t to) {
    // The requested range is clipped to 1 .. Length. On "abc", 0 .. 5 gives "abc" indexed 1 .. 3,
    // and 3 .. 2 gives the empty text indexed 1 .. 0, not 3 .. 2.
    const std::int32_t start = std::max(from, 1);
    const std::int32_t end = std::min(to, text.Length());
    if (start > end) return Empty_Text();
    return Copy(text.Slice(start, end));
}

} // namespace

char Element_Of(const Varying_String_Base& item, const std::int32_t index) noexcept {
    return Element(item.View(), index);
}
char Element_Of(const Dynamic_String& item, const std::int32_t index) noexcept {
    return Element(item.View(), index);
}

Plain_String Slice_Of(const Varying_String_Base& item, const std::int32_t from,
                      const std::int32_t to) {
    return Clipped_Slice(item.View(), from, to);
}
Plain_String Slice_Of(const Dynamic_String& item, const std::int32_t from, const std::int32_t to) {
    return Clipped_Slice(item.View(), from, to);
}

// The copy keeps the view's indices.
Plain_String String_Of(const Varying_String_Base& item) {
    return Copy(item.View());
}
Plain_String String_Of(const Dynamic_String& item) {
    return Copy(item.View());
}

void Free(Dynamic_String& item) noexcept {
    Access::Free(item);
}

Plain_String detail::Line_Of(const char symbol, const std::int32_t length,
                             const std::source_location where) {
    // A negative length is refused before New_Text; Line_Of('-', 3) gives "---" indexed 1 .. 3.
    Check(length >= 0, where);
    return New_Text(length, 1, [&](char* const to) {
        std::fill_n(to, static_cast<std::size_t>(length), symbol);
    });
}

Plain_String Blanks(const std::int32_t length, const std::source_location where) {
    return detail::Line_Of(Blank, length, where);
}

// --- Assignment ----------------------------------------------------------------

namespace {

// The source's leftmost characters, cut or followed by blanks; the target's
// length and indices stay.
void Fit(Plain_String& target, const Plain_View source) noexcept {
    // The target's length never changes. "ab" into four characters gives "ab  ", and "abcdef"
    // gives "abcd"; memmove allows a source inside the target.
    const std::span<char> to = target.Characters();
    const std::size_t count = std::min(to.size(), source.Text().size());
    Move_Characters(to.data(), source.data(), count);
    std::fill(to.begin() + static_cast<std::ptrdiff_t>(count), to.end(), Blank);
}

// A source with a negative index leaves the target empty. (Only an empty
// plain text can have one.)
bool Has_Negative_Index(const Plain_View source) noexcept {
    // Only an empty text can start at 0 or below. An empty text indexed 0 .. -1 has Last -1, so it
    // counts here.
    return source.First() < 0 || source.Last() < 0;
}

void Store(Varying_String_Base& target, const Plain_View source) noexcept {
    if (Has_Negative_Index(source)) {
        Access::Set_Length(target, 0);
        return;
    }
    // A bounded target keeps as many leading characters as its capacity holds: "abcdef" into
    // capacity 4 stores "abcd" with length 4, and nothing is reported.
    const std::int32_t length = std::min(source.Length(), target.Capacity());
    // memmove: the source may lie in the target's own storage.
    Move_Characters(Access::Data(target), source.data(), static_cast<std::size_t>(length));
    Access::Set_Length(target, length);
}

void Store(Dynamic_String& target, const Plain_View source) {
    if (Has_Negative_Index(source)) {
        Access::Set_Length(target, 0);
        return;
    }
    const std::int32_t length = source.Length();
    // A source that lies in the target's buffer fits it, so the buffer it
    // lies in is never the one released here.
    if (length > Access::Capacity(target)) Access::Allocate(target, length);
    Move_Characters(Access::Data(target), source.data(), static_cast<std::size_t>(length));
    Access::Set_Length(target, length);
}

} // namespace

// Three rules by target: a plain target keeps its length and is cut or blank-filled, a bounded one
// is cut to its capacity, and a dynamic one grows to the source's length.
void Assign(Plain_String& target, const Plain_View source) noexcept {
    Fit(target, source);
}
void Assign(Plain_String& target, const Varying_String_Base& source) noexcept {
    Fit(target, source.View());
}
void Assign(Plain_String& target, const Dynamic_String& source) noexcept {
    Fit(target, source.View());
}
void Assign(Varying_String_Base& target, const Plain_View source) noexcept {
    Store(target, source);
}
void Assign(Varying_String_Base& target, const Varying_String_Base& source) noexcept {
    Store(target, source.View());
}
void Assign(Varying_String_Base& target, const Dynamic_String& source) noexcept {
    Store(target, source.View());
}
void Assign(Dynamic_String& target, const Plain_View source) {
    Store(target, source);
}
void Assign(Dynamic_String& target, const Varying_String_Base& source) {
    Store(target, source.View());
}
void Assign(Dynamic_String& target, const Dynamic_String& source) {
    Store(target, source.View());
}

// A character is assigned as the one-character text indexed 1 .. 1.
void detail::Assign_Character(Plain_String& target, const char source) noexcept {
    Fit(target, Text_Of(source));
}
void detail::Assign_Character(Varying_String_Base& target, const char source) noexcept {
    Store(target, Text_Of(source));
}
void detail::Assign_Character(Dynamic_String& target, const char source) {
    Store(target, Text_Of(source));
}

// --- Concatenation --------------------------------------------------------------

namespace {

Plain_String Join(const Plain_View left, const Plain_View right) {
    // An empty left operand returns right with right's own indices: "" & "xy" (indexed 5 .. 6)
    // gives "xy" indexed 5 .. 6.
    if (left.Is_Empty()) return Copy(right);
    // The sum is taken in 64 bits; New_Text refuses a result that cannot be indexed. "ab" (3 .. 4)
    // & "cd" gives "abcd" indexed 3 .. 6, because the result starts at left's First.
    const std::int64_t length = std::int64_t{left.Length()} + right.Length();
    return New_Text(length, left.First(), [&](char* const to) {
        Move_Characters(to, left.data(), left.Text().size());
        Move_Characters(to + left.Text().size(), right.data(), right.Text().size());
    });
}

} // namespace

Plain_String operator&(const Varying_String_Base& left, const Varying_String_Base& right) {
    return Join(left.View(), right.View());
}
Plain_String operator&(const Plain_View left, const Varying_String_Base& right) {
    return Join(left, right.View());
}
Plain_String operator&(const Varying_String_Base& left, const Plain_View right) {
    return Join(left.View(), right);
}
Plain_String operator&(const Dynamic_String& left, const Dynamic_String& right) {
    return Join(left.View(), right.View());
}
Plain_String operator&(const Plain_View left, const Dynamic_String& right) {
    return Join(left, right.View());
}
Plain_String operator&(const Dynamic_String& left, const Plain_View right) {
    return Join(left.View(), right);
}
Plain_String operator&(const Dynamic_String& left, const Varying_String_Base& right) {
    return Join(left.View(), right.View());
}
Plain_String operator&(const Varying_String_Base& left, const Dynamic_String& right) {
    return Join(left.View(), right.View());
}

// The character joins as a one-character text, so 'x' & "" gives "x" indexed 1 .. 1.
Plain_String detail::Join_Character(const Plain_View left, const char right) {
    return Join(left, Text_Of(right));
}
Plain_String detail::Join_Character(const char left, const Plain_View right) {
    return Join(Text_Of(left), right);
}

// --- Comparison and search -----------------------------------------------------------

namespace {

bool Equal(const Plain_View left, const Plain_View right) noexcept {
    // Only the characters count, so "ab" indexed 1 .. 2 equals "ab" indexed 7 .. 8.
    return left.Text() == right.Text();
}

bool Prefix(const Plain_View item, const Plain_View prefix) noexcept {
    // An empty prefix is found in every text, the empty one included; Suffix behaves the same.
    return item.Text().starts_with(prefix.Text());
}

bool Suffix(const Plain_View item, const Plain_View suffix) noexcept {
    return item.Text().ends_with(suffix.Text());
}

// A straight scan from the left, each candidate compared whole, reading the
// texts where they lie.
std::int32_t Search(const Plain_View pattern, const Plain_View item) {
    const std::int64_t length = pattern.Length();
    // The empty pattern is found at once; its empty candidate First .. First - 1
    // must not fall below 0.
    if (length == 0) {
        // Check refuses an empty pattern in an empty text indexed from 0 or below. Such a text is
        // the only kind that can start there.
        Check(item.First() >= 1);
        return item.First();
    }
    // The last start at which the whole pattern still fits. In 1 .. 5 a pattern of 2 is tried at 1
    // .. 4; a pattern longer than the item gives limit < First, so nothing is tried and the result
    // is Not_Found.
    const std::int64_t limit = std::int64_t{item.Last()} - length + 1;
    for (std::int64_t start = item.First(); start <= limit; ++start) {
        if (std::memcmp(item.data() + Offset(item, start), pattern.data(),
                        static_cast<std::size_t>(length)) == 0)
            return static_cast<std::int32_t>(start);
    }
    return Not_Found;
}

} // namespace

// Each of the eight pairings compares characters only, through Equal.
bool Are_Equal(const Varying_String_Base& left, const Varying_String_Base& right) noexcept {
    return Equal(left.View(), right.View());
}
bool Are_Equal(const Plain_View left, const Varying_String_Base& right) noexcept {
    return Equal(left, right.View());
}
bool Are_Equal(const Varying_String_Base& left, const Plain_View right) noexcept {
    return Equal(left.View(), right);
}
bool Are_Equal(const Dynamic_String& left, const Dynamic_String& right) noexcept {
    return Equal(left.View(), right.View());
}
bool Are_Equal(const Plain_View left, const Dynamic_String& right) noexcept {
    return Equal(left, right.View());
}
bool Are_Equal(const Dynamic_String& left, const Plain_View right) noexcept {
    return Equal(left.View(), right);
}
bool Are_Equal(const Varying_String_Base& left, const Dynamic_String& right) noexcept {
    return Equal(left.View(), right.View());
}
bool Are_Equal(const Dynamic_String& left, const Varying_String_Base& right) noexcept {
    return Equal(left.View(), right.View());
}

bool Has_Prefix(const Plain_View item, const Plain_View prefix) noexcept {
    return Prefix(item, prefix);
}
bool Has_Prefix(const Plain_View item, const Varying_String_Base& prefix) noexcept {
    return Prefix(item, prefix.View());
}
bool Has_Prefix(const Varying_String_Base& item, const Plain_View prefix) noexcept {
    return Prefix(item.View(), prefix);
}
bool Has_Prefix(const Varying_String_Base& item, const Varying_String_Base& prefix) noexcept {
    return Prefix(item.View(), prefix.View());
}
// A dynamic operand without a buffer makes the answer false, even where an empty text would give
// true.
bool Has_Prefix(const Varying_String_Base& item, const Dynamic_String& prefix) noexcept {
    return Access::Has_Buffer(prefix) && Prefix(item.View(), prefix.View());
}
bool Has_Prefix(const Plain_View item, const Dynamic_String& prefix) noexcept {
    return Access::Has_Buffer(prefix) && Prefix(item, prefix.View());
}
bool Has_Prefix(const Dynamic_String& item, const Plain_View prefix) noexcept {
    return Access::Has_Buffer(item) && Prefix(item.View(), prefix);
}
bool Has_Prefix(const Dynamic_String& item, const Dynamic_String& prefix) noexcept {
    return Access::Has_Buffer(item) && Access::Has_Buffer(prefix) &&
           Prefix(item.View(), prefix.View());
}
bool Has_Prefix(const Dynamic_String& item, const Varying_String_Base& prefix) noexcept {
    return Access::Has_Buffer(item) && Prefix(item.View(), prefix.View());
}

bool Has_Suffix(const Plain_View item, const Plain_View suffix) noexcept {
    return Suffix(item, suffix);
}
bool Has_Suffix(const Plain_View item, const Varying_String_Base& suffix) noexcept {
    return Suffix(item, suffix.View());
}
bool Has_Suffix(const Varying_String_Base& item, const Plain_View suffix) noexcept {
    return Suffix(item.View(), suffix);
}
bool Has_Suffix(const Varying_String_Base& item, const Varying_String_Base& suffix) noexcept {
    return Suffix(item.View(), suffix.View());
}
// As for Has_Prefix: a dynamic operand without a buffer makes the answer false.
bool Has_Suffix(const Varying_String_Base& item, const Dynamic_String& suffix) noexcept {
    return Access::Has_Buffer(suffix) && Suffix(item.View(), suffix.View());
}
bool Has_Suffix(const Plain_View item, const Dynamic_String& suffix) noexcept {
    return Access::Has_Buffer(suffix) && Suffix(item, suffix.View());
}
bool Has_Suffix(const Dynamic_String& item, const Plain_View suffix) noexcept {
    return Access::Has_Buffer(item) && Suffix(item.View(), suffix);
}
bool Has_Suffix(const Dynamic_String& item, const Dynamic_String& suffix) noexcept {
    return Access::Has_Buffer(item) && Access::Has_Buffer(suffix) &&
           Suffix(item.View(), suffix.View());
}
bool Has_Suffix(const Dynamic_String& item, const Varying_String_Base& suffix) noexcept {
    return Access::Has_Buffer(item) && Suffix(item.View(), suffix.View());
}

// A bounded or dynamic item is indexed from 1, so the search never fails on it.
std::int32_t Position_Of(const Plain_View pattern, const Plain_View item) {
    return Search(pattern, item);
}
std::int32_t Position_Of(const Plain_View pattern, const Varying_String_Base& item) noexcept {
    return Search(pattern, item.View());
}
std::int32_t Position_Of(const Varying_String_Base& pattern, const Plain_View item) {
    return Search(pattern.View(), item);
}
std::int32_t Position_Of(const Varying_String_Base& pattern,
                         const Varying_String_Base& item) noexcept {
    return Search(pattern.View(), item.View());
}
std::int32_t Position_Of(const Varying_String_Base& pattern, const Dynamic_String& item) noexcept {
    // A dynamic operand without a buffer gives Not_Found, even for an empty pattern that Search
    // would find at First.
    return Access::Has_Buffer(item) ? Search(pattern.View(), item.View()) : Not_Found;
}
std::int32_t Position_Of(const Plain_View pattern, const Dynamic_String& item) noexcept {
    return Access::Has_Buffer(item) ? Search(pattern, item.View()) : Not_Found;
}
std::int32_t Position_Of(const Dynamic_String& pattern, const Plain_View item) {
    return Access::Has_Buffer(pattern) ? Search(pattern.View(), item) : Not_Found;
}
std::int32_t Position_Of(const Dynamic_String& pattern, const Dynamic_String& item) noexcept {
    return Access::Has_Buffer(pattern) && Access::Has_Buffer(item)
               ? Search(pattern.View(), item.View())
               : Not_Found;
}
std::int32_t Position_Of(const Dynamic_String& pattern, const Varying_String_Base& item) noexcept {
    return Access::Has_Buffer(pattern) ? Search(pattern.View(), item.View()) : Not_Found;
}

// --- Trimming, case and field layout ---------------------------------------------

namespace {

std::size_t First_Non_Blank(const std::string_view text) noexcept {
    // npos when the text is empty or all blanks; the trims below then return the empty text 1 ..
    // 0.
    return text.find_first_not_of(Blank);
}

std::size_t Last_Non_Blank(const std::string_view text) noexcept {
    return text.find_last_not_of(Blank);
}

Plain_String Trim_Left(const Plain_View item) {
    const std::size_t i = First_Non_Blank(item.Text());
    if (i == std::string_view::npos) return Empty_Text();
    // The remaining characters keep their indices. "  ab " indexed 1 .. 5 has its first non-blank
    // at offset 2, so the result is "ab " indexed 3 .. 5.
    return Slice(item, item.First() + std::int64_t(i), item.Last());
}

Plain_String Trim_Right(const Plain_View item) {
    const std::size_t j = Last_Non_Blank(item.Text());
    if (j == std::string_view::npos) return Empty_Text();
    // For "  ab " the last non-blank is at offset 3, so the result is "  ab" indexed 1 .. 4.
    return Slice(item, item.First(), item.First() + std::int64_t(j));
}

Plain_String Trim_Both(const Plain_View item) {
    const std::size_t i = First_Non_Blank(item.Text());
    if (i == std::string_view::npos) return Empty_Text();
    // There is a non-blank character, so j exists and is at least i. "  ab " gives "ab" indexed 3
    // .. 4.
    const std::size_t j = Last_Non_Blank(item.Text());
    return Slice(item, item.First() + std::int64_t(i), item.First() + std::int64_t(j));
}

// Each character mapped on its own, indexed 1 .. N.
template <typename Map>
Plain_String Mapped(const Plain_View item, Map map) {
    // The result is indexed 1 .. N whatever item's indices are.
    return New_Text(item.Length(), 1, [&](char* const to) {
        std::transform(item.Text().begin(), item.Text().end(), to, map);
    });
}

Plain_String Lower(const Plain_View item) {
    return Mapped(item, To_Lower);
}
Plain_String Upper(const Plain_View item) {
    return Mapped(item, To_Upper);
}

Plain_String Mixed(const Plain_View item) {
    bool word_start = true;
    return Mapped(item, [&word_start](const char c) {
        const char result = word_start ? To_Upper(c) : To_Lower(c);
        // Only '_' and '.' start a new word, so "HELLO_wORLD.x" gives "Hello_World.X", but "ab cd"
        // gives "Ab cd".
        word_start = c == '_' || c == '.';
        return result;
    });
}

Plain_String Center(const Plain_View item, const std::int32_t width, const bool trailing_blanks) {
    Check(width >= 0);
    const std::int64_t length = item.Length();
    const std::int64_t pad = width - length;
    if (pad < 0) {
        // Too long: the middle width characters are kept, with their indices. "abcdef" (1 .. 6) in
        // width 3 starts at 1 + 3 / 2 = 2 and gives "bcd" indexed 2 .. 4.
        const std::int64_t from = item.First() + (length - width) / 2;
        return Slice(item, from, from + width - 1);
    }
    if (pad == 0) return Copy(item);
    // An odd pad puts the extra blank in front. "ab" in width 5 has pad 3, so 2 blanks go before
    // and 1 after, or none after when trailing_blanks is false: "  ab " or "  ab".
    const std::int64_t trailing = pad / 2;
    const std::int64_t leading = pad - trailing;
    const std::int64_t after = trailing_blanks ? trailing : 0;
    return New_Text(leading + length + after, 1, [&](char* const to) {
        std::fill_n(to, leading, Blank);
        Move_Characters(to + leading, item.data(), item.Text().size());
        std::fill_n(to + leading + length, after, Blank);
    });
}

Plain_String Fix(const Plain_View item, const std::int32_t width, const Side side) {
    Check(width >= 0);
    const std::int64_t length = item.Length();
    const std::int64_t first = item.First();
    const std::int64_t last = item.Last();
    if (width < length) {
        // Side::Left cuts on the left and keeps the rightmost width characters: "abcdef" in width
        // 4 gives "cdef" indexed 3 .. 6. Side::Right gives "abcd" indexed 1 .. 4.
        if (side == Side::Left) return Slice(item, last - width + 1, last);
        return Slice(item, first, first + width - 1);
    }
    if (width == length) return Copy(item);
    const std::int64_t pad = width - length;
    if (side == Side::Left) {
        // Blanks in front, the result indexed 1 .. width.
        return New_Text(width, 1, [&](char* const to) {
            std::fill_n(to, pad, Blank);
            Move_Characters(to + pad, item.data(), item.Text().size());
        });
    }
    // Blanks after, the text keeping its First; an empty item may start at 0 or below, so it
    // starts at 1 instead. "ab" (5 .. 6) in width 4 gives "ab  " indexed 5 .. 8.
    return New_Text(width, length > 0 ? first : 1, [&](char* const to) {
        Move_Characters(to, item.data(), item.Text().size());
        std::fill_n(to + length, pad, Blank);
    });
}

Plain_String Swap_Blanks(const Plain_View item, const bool blanks_to_underscores) {
    // One direction per call: with blanks_to_underscores, "a_b c" gives "a_b_c", and the '_'
    // already there is left alone.
    const char from = blanks_to_underscores ? Blank : '_';
    const char to = blanks_to_underscores ? '_' : Blank;
    return Mapped(item, [from, to](const char c) { return c == from ? to : c; });
}

} // namespace

// This and the overloads below each take the operand's View and call one helper, so they share its
// rules on indices and empty texts.
Plain_String Both_Trimmed(const Plain_View item) {
    return Trim_Both(item);
}
Plain_String Both_Trimmed(const Varying_String_Base& item) {
    return Trim_Both(item.View());
}
Plain_String Both_Trimmed(const Dynamic_String& item) {
    return Trim_Both(item.View());
}
Plain_String Left_Trimmed(const Plain_View item) {
    return Trim_Left(item);
}
Plain_String Left_Trimmed(const Varying_String_Base& item) {
    return Trim_Left(item.View());
}
Plain_String Left_Trimmed(const Dynamic_String& item) {
    return Trim_Left(item.View());
}
Plain_String Right_Trimmed(const Plain_View item) {
    return Trim_Right(item);
}
Plain_String Right_Trimmed(const Varying_String_Base& item) {
    return Trim_Right(item.View());
}
Plain_String Right_Trimmed(const Dynamic_String& item) {
    return Trim_Right(item.View());
}

Plain_String Lower_Case(const Plain_View item) {
    return Lower(item);
}
Plain_String Lower_Case(const Varying_String_Base& item) {
    return Lower(item.View());
}
Plain_String Lower_Case(const Dynamic_String& item) {
    return Lower(item.View());
}
Plain_String Upper_Case(const Plain_View item) {
    return Upper(item);
}
Plain_String Upper_Case(const Varying_String_Base& item) {
    return Upper(item.View());
}
Plain_String Upper_Case(const Dynamic_String& item) {
    return Upper(item.View());
}
Plain_String Mixed_Case(const Plain_View item) {
    return Mixed(item);
}
Plain_String Mixed_Case(const Varying_String_Base& item) {
    return Mixed(item.View());
}
Plain_String Mixed_Case(const Dynamic_String& item) {
    return Mixed(item.View());
}

// Width below 0 is refused by Center.
Plain_String Centered(const Plain_View item, const std::int32_t width, const bool trailing_blanks) {
    return Center(item, width, trailing_blanks);
}
Plain_String Centered(const Varying_String_Base& item, const std::int32_t width,
                      const bool trailing_blanks) {
    return Center(item.View(), width, trailing_blanks);
}
Plain_String Centered(const Dynamic_String& item, const std::int32_t width,
                      const bool trailing_blanks) {
    return Center(item.View(), width, trailing_blanks);
}

Plain_String Fixed_Length(const Plain_View item, const std::int32_t width, const Side side) {
    return Fix(item, width, side);
}
Plain_String Fixed_Length(const Varying_String_Base& item, const std::int32_t width,
                          const Side side) {
    return Fix(item.View(), width, side);
}
Plain_String Fixed_Length(const Dynamic_String& item, const std::int32_t width, const Side side) {
    return Fix(item.View(), width, side);
}

Plain_String Underscores(const Plain_View item, const bool blanks_to_underscores) {
    return Swap_Blanks(item, blanks_to_underscores);
}
Plain_String Underscores(const Varying_String_Base& item, const bool blanks_to_underscores) {
    return Swap_Blanks(item.View(), blanks_to_underscores);
}
Plain_String Underscores(const Dynamic_String& item, const bool blanks_to_underscores) {
    return Swap_Blanks(item.View(), blanks_to_underscores);
}

// --- Digit grouping ------------------------------------------------------------------

namespace {

// With N = max((Length - 1) / Every, 0) separators the result's length is
// known at once, and one walk from the counting end fills it: a separator goes
// in before every character that would make a group longer than Every.
Plain_String Group(const Plain_View item, const std::int32_t every, const char symbol,
                   const Side from) {
    Check(every >= 1);
    const std::int64_t length = item.Length();
    // Integer division truncates toward zero, so an empty item gives (0 - 1) / every = 0
    // separators and an empty result. Seven characters in threes need (7 - 1) / 3 = 2 separators,
    // a result of 9.
    const std::int64_t separators = std::max<std::int64_t>((length - 1) / every, 0);
    return New_Text(length + separators, 1, [&](char* const to) {
        const std::string_view text = item.Text();
        std::int32_t count = 0;
        if (from == Side::Right) {
            // From the right, the result is written backwards from its end: "1234567" in threes
            // with ',' becomes "1,234,567".
            char* target = to + length + separators;
            for (auto source = text.rbegin(); source != text.rend(); ++source) {
                // A separator goes in before the character that would make the group every + 1
                // long, and that character starts a new group of 1.
                if (++count > every) {
                    *--target = symbol;
                    count = 1;
                }
                *--target = *source;
            }
        } else {
            // From the left the result is written forwards: "1234567" in fives with ' ' gives
            // "12345 67".
            char* target = to;
            for (const char character : text) {
                if (++count > every) {
                    *target++ = symbol;
                    count = 1;
                }
                *target++ = character;
            }
        }
    });
}

} // namespace

Plain_String Separated(const Plain_View item, const std::int32_t every, const char symbol,
                       const Side from) {
    return Group(item, every, symbol, from);
}
Plain_String Separated(const Varying_String_Base& item, const std::int32_t every, const char symbol,
                       const Side from) {
    return Group(item.View(), every, symbol, from);
}
Plain_String Separated(const Dynamic_String& item, const std::int32_t every, const char symbol,
                       const Side from) {
    return Group(item.View(), every, symbol, from);
}

// --- Interned strings -----------------------------------------------------------------

namespace {

// One interned text and the rest of the list. The text is const, so no holder of its pointer can
// change it.
struct String_Node {
    std::unique_ptr<const Plain_String> Data;
    std::unique_ptr<String_Node> Next;
};

// The list of interned texts in ascending text order, and its cursor: the
// node that the last call found or inserted. Shared by every thread, so every
// access holds Lock.
struct Interning_List {
    std::mutex Lock;
    std::unique_ptr<String_Node> Head;
    String_Node* This = nullptr;

    // Node by node: a long chain must not unwind through recursive destructors.
    void Clear() noexcept {
        // Each step moves the next node into Head before the old head is destroyed. The old head
        // then has no successor, so its destruction never recurses down the chain.
        while (Head)
            Head = std::move(Head->Next);
        // The cursor pointed into the freed nodes, so it is cleared with them.
        This = nullptr;
    }
};

// Holds its value without ever destroying it.
template <typename Value>
union Never_Destroyed {
    Value value;
    Never_Destroyed() : value() {}
    Never_Destroyed(const Never_Destroyed&) = delete;
    Never_Destroyed& operator=(const Never_Destroyed&) = delete;
    // The empty destructor keeps the member's destructor from ever running; copying is forbidden
    // because the one value must stay where it was built.
    ~Never_Destroyed() {}
};

// The interned texts live as long as the process: an object destroyed at
// exit (a global built before the first interning) may still read or Free
// the pointers it holds, so neither the list nor its lock is ever destroyed.
Interning_List& The_List() {
    // A function-local static is built on first use, and C++ makes that first build thread-safe.
    static Never_Destroyed<Interning_List> list;
    return list.value;
}

int Compare(const String_Node& node, const Plain_View item) noexcept {
    return Compare(node.Data->Text(), item.Text());
}

} // namespace

String_Pointer Pointer_To(const Plain_View item) {
    Interning_List& list = The_List();
    const std::lock_guard guard(list.Lock);
    // A text at or after the cursor's continues from the cursor, so a run of
    // ascending texts walks the list once.
    String_Node* here = list.This;
    // Without a cursor, or with one past the wanted text, the walk starts at the head.
    if (here == nullptr || Compare(*here, item) > 0) here = list.Head.get();
    // When the walk starts at the cursor, that cursor is either equal to item (found at once) or
    // less than it. In the second case the loop runs at least once and sets previous, so the
    // insert never lands at the head by mistake.
    String_Node* previous = nullptr;
    while (here != nullptr && Compare(*here, item) < 0) {
        previous = here;
        here = here->Next.get();
    }
    // here is the first node not less than item, or the end; unless it is equal, the new node goes
    // just before it, which keeps ascending order.
    if (here == nullptr || Compare(*here, item) != 0) {
        // Both requests come before anything is linked: when the heap runs
        // out, the list and the cursor stay as they were.
        auto node = std::unique_ptr<String_Node>();
        try {
            Heap_Request();
            // The stored copy keeps the first caller's indices. Equality ignores indices, so a
            // later request for the same characters with other indices returns this one.
            auto copy = std::make_unique<const Plain_String>(item);
            Heap_Request();
            node = std::make_unique<String_Node>();
            node->Data = std::move(copy);
        } catch (const std::bad_alloc&) {
            throw Storage_Error();
        }
        // With no predecessor the new node becomes the head; otherwise it follows previous.
        std::unique_ptr<String_Node>& link = previous != nullptr ? previous->Next : list.Head;
        node->Next = std::move(link);
        link = std::move(node);
        here = link.get();
    }
    // The cursor now names the node found or inserted, whether or not anything was added.
    list.This = here;
    // The pointer stays valid as long as the node is in the list, which only Forget_Interned ends.
    return here->Data.get();
}

void Free(String_Pointer& item) noexcept {
    if (item == nullptr) return;
    bool interned = false;
    {
        Interning_List& list = The_List();
        const std::lock_guard guard(list.Lock);
        // The scan runs under the lock, but the release below runs after it, so deleting the
        // caller's own text never holds the lock.
        for (const String_Node* node = list.Head.get(); node != nullptr && !interned;
             node = node->Next.get())
            interned = node->Data.get() == item;
    }
    // An interned text belongs to the list and to every other holder of the
    // pointer; only a text of the caller's own is released.
    if (!interned) std::default_delete<const Plain_String>()(item);
    // The caller's variable is always set to null, whether the text was released or stayed in the
    // list.
    item = nullptr;
}

Plain_String String_Pointer_Image(const String_Pointer item) {
    // A null pointer has the image "null", indexed 1 .. 4.
    if (item == nullptr) return Copy("null");
    // The copy keeps the pointed-to text's indices.
    return Copy(*item);
}

// --- Test access -------------------------------------------------------------------------

namespace Testing {

void Fail_Allocation(const int successes) noexcept {
    // With successes at n, the next n requests on this thread succeed and the one after fails; a
    // negative value turns failures off.
    requests_before_failure = successes;
}

bool Has_Buffer(const Dynamic_String& item) noexcept {
    return Access::Has_Buffer(item);
}
std::int32_t Capacity(const Dynamic_String& item) noexcept {
    return Access::Capacity(item);
}
const char* Buffer_Address(const Dynamic_String& item) noexcept {
    // Lets a test see whether an assignment reused the buffer or replaced it.
    return Access::Data(item);
}

std::vector<String_Pointer> Interned() {
    Interning_List& list = The_List();
    const std::lock_guard guard(list.Lock);
    std::vector<String_Pointer> texts;
    // Pointers in list order, that is ascending text order.
    for (const String_Node* node = list.Head.get(); node != nullptr; node = node->Next.get())
        texts.push_back(node->Data.get());
    return texts;
}

String_Pointer Cursor() noexcept {
    Interning_List& list = The_List();
    const std::lock_guard guard(list.Lock);
    // The text the last Pointer_To found or inserted, or null before any call or after
    // Forget_Interned.
    return list.This != nullptr ? list.This->Data.get() : nullptr;
}

void Forget_Interned() noexcept {
    Interning_List& list = The_List();
    const std::lock_guard guard(list.Lock);
    // The interned texts are destroyed, so any String_Pointer obtained earlier from Pointer_To no
    // longer points at a live text.
    list.Clear();
}

} // namespace Testing

} // namespace Varying_Strings
