// The string library: the bounded Varying_String (characters inside the
// object, never the heap), the heap-backed Dynamic_String, String_Pointer,
// and their families of operations over plain strings, both string types and
// characters.
//
// Every text result is a new Plain_String with its own index range; plain
// arguments are taken as Plain_View. A Varying_String or Dynamic_String
// contributes its text indexed 1 .. its length; a character on its own counts
// as a text indexed 1 .. 1.
#pragma once

#include "plain_string.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>

namespace Varying_Strings {

class Dynamic_Error : public Error {
public:
    Dynamic_Error() : Error("VARYING_STRINGS.DYNAMIC_ERROR", "varying_strings:107") {}
};

inline constexpr std::int32_t Default_Separation_Size = 3;
inline constexpr char Default_Separation_Symbol = ',';
// What Position_Of answers when the pattern does not occur: no non-empty text
// has index 0.
inline constexpr std::int32_t Not_Found = 0;

enum class Side { Left, Right };

// Character arguments must be characters: a bool or an int must not slip in
// through an integral conversion (as `s & a == b`, which parses as
// `s & (a == b)`, otherwise would).
template <typename T>
concept Character = std::same_as<T, char>;

// The part of a bounded string that every operation works on, whatever its
// capacity. Objects are declared as Varying_String<Capacity>.
class Varying_String_Base {
public:
    Varying_String_Base(const Varying_String_Base&) = delete;
    Varying_String_Base& operator=(const Varying_String_Base&) = delete;

    std::int32_t Capacity() const noexcept { return capacity_; }
    std::int32_t Length() const noexcept { return length_; }
    // The text, indexed 1 .. Length.
    Plain_View View() const noexcept {
        return Plain_View(std::string_view(data_, static_cast<std::size_t>(length_)));
    }

protected:
    Varying_String_Base(char* storage, const std::int32_t capacity) noexcept
        : data_(storage), capacity_(capacity) {}
    ~Varying_String_Base() = default;

    // For the copies of the derived type: the other's text, which fits
    // because both have the same capacity.
    void Copy_Text(const Varying_String_Base& other) noexcept;

private:
    char* data_;
    std::int32_t capacity_;
    std::int32_t length_ = 0;

    friend struct Access;
};

namespace detail {

// The characters of a bounded string. A base that comes before
// Varying_String_Base, so that it exists before the base takes its address.
template <std::int32_t Capacity_Value>
struct Character_Storage {
    std::array<char, static_cast<std::size_t>(Capacity_Value)> characters;
};

} // namespace detail

// A bounded string whose capacity is fixed at declaration. A new one is
// empty; its characters beyond Length are never read.
template <std::int32_t Capacity_Value>
requires(Capacity_Value >= 0) class Varying_String final
    : private detail::Character_Storage<Capacity_Value>,
      public Varying_String_Base {
public:
    Varying_String() noexcept : Varying_String_Base(this->characters.data(), Capacity_Value) {}
    // Copies hold their own characters.
    Varying_String(const Varying_String& other) noexcept
        : Varying_String_Base(this->characters.data(), Capacity_Value) {
        Copy_Text(other);
    }
    Varying_String& operator=(const Varying_String& other) noexcept {
        if (this != &other) Copy_Text(other);
        return *this;
    }
    ~Varying_String() = default;
};

// A string whose characters live in a heap buffer of exactly the size of the
// longest text that needed it; the buffer never shrinks. A new one has no
// buffer, which is not the same as an empty buffer: the prefix, suffix and
// search operations treat a string without a buffer as no text at all.
// Copies own buffers of their own; a moved-from string has no buffer.
class Dynamic_String {
public:
    Dynamic_String() noexcept = default;
    Dynamic_String(const Dynamic_String& other);
    Dynamic_String(Dynamic_String&& other) noexcept;
    Dynamic_String& operator=(const Dynamic_String& other);
    Dynamic_String& operator=(Dynamic_String&& other) noexcept;
    ~Dynamic_String() = default;

    std::int32_t Length() const noexcept { return length_; }
    // The text, indexed 1 .. Length (the empty text without a buffer).
    Plain_View View() const noexcept {
        return Plain_View(std::string_view(buffer_.get(), static_cast<std::size_t>(length_)));
    }

private:
    std::unique_ptr<char[]> buffer_;
    std::int32_t size_ = 0;
    std::int32_t length_ = 0;

    friend struct Access;
};

// A text on the heap with its own index range. The texts that Pointer_To
// hands out are shared by every caller, so they are read-only through it.
using String_Pointer = const Plain_String*;

// --- Storage and read-only operations -------------------------------------

inline std::int32_t Capacity(const Varying_String_Base& item) noexcept {
    return item.Capacity();
}
inline std::int32_t Length(const Varying_String_Base& item) noexcept {
    return item.Length();
}
inline std::int32_t Length(const Dynamic_String& item) noexcept {
    return item.Length();
}

// The character at Index, or NUL outside 1 .. Length.
char Element_Of(const Varying_String_Base& item, std::int32_t index) noexcept;
char Element_Of(const Dynamic_String& item, std::int32_t index) noexcept;

// The characters From .. To clipped to 1 .. Length, at their own indices;
// the empty string indexed 1 .. 0 when nothing is left.
Plain_String Slice_Of(const Varying_String_Base& item, std::int32_t from, std::int32_t to);
Plain_String Slice_Of(const Dynamic_String& item, std::int32_t from, std::int32_t to);

Plain_String String_Of(const Varying_String_Base& item);
Plain_String String_Of(const Dynamic_String& item);

// Empty<Varying_String<0>>() and Empty<Dynamic_String>().
template <typename String_Type>
requires std::same_as<String_Type, Varying_String<0>> || std::same_as<String_Type, Dynamic_String>
    String_Type Empty()
noexcept {
    return String_Type();
}

// Releases the buffer; afterwards the string has none and Length 0.
void Free(Dynamic_String& item) noexcept;

namespace detail {
Plain_String Line_Of(char symbol, std::int32_t length, std::source_location where);
} // namespace detail

// Length copies of Symbol, indexed 1 .. Length.
template <Character C>
Plain_String Line_Of(const C symbol, const std::int32_t length,
                     const std::source_location where = std::source_location::current()) {
    return detail::Line_Of(symbol, length, where);
}

Plain_String Blanks(std::int32_t length,
                    std::source_location where = std::source_location::current());

// --- Assignment ----------------------------------------------------------
// Into a bounded string, what does not fit is dropped from the right. Into a
// plain string, the source is cut or blank-filled to the target's length and
// the target keeps its index range. Into a dynamic string, the buffer is
// replaced by one of exactly the text's length only when the text is longer
// than the buffer (Dynamic_Error when the heap cannot supply it).

void Assign(Plain_String& target, Plain_View source) noexcept;
void Assign(Plain_String& target, const Varying_String_Base& source) noexcept;
void Assign(Plain_String& target, const Dynamic_String& source) noexcept;
void Assign(Varying_String_Base& target, Plain_View source) noexcept;
void Assign(Varying_String_Base& target, const Varying_String_Base& source) noexcept;
void Assign(Varying_String_Base& target, const Dynamic_String& source) noexcept;
void Assign(Dynamic_String& target, Plain_View source);
void Assign(Dynamic_String& target, const Varying_String_Base& source);
void Assign(Dynamic_String& target, const Dynamic_String& source);

namespace detail {
void Assign_Character(Plain_String& target, char source) noexcept;
void Assign_Character(Varying_String_Base& target, char source) noexcept;
void Assign_Character(Dynamic_String& target, char source);
} // namespace detail

template <Character C>
void Assign(Plain_String& target, const C source) noexcept {
    detail::Assign_Character(target, source);
}
template <Character C>
void Assign(Varying_String_Base& target, const C source) noexcept {
    detail::Assign_Character(target, source);
}
template <Character C>
void Assign(Dynamic_String& target, const C source) {
    detail::Assign_Character(target, source);
}

// --- Concatenation ---------------------------------------------------------
// The left text followed by the right one, from the left text's first index;
// when the left text is empty, the right text with its own index range.

Plain_String operator&(const Varying_String_Base& left, const Varying_String_Base& right);
Plain_String operator&(Plain_View left, const Varying_String_Base& right);
Plain_String operator&(const Varying_String_Base& left, Plain_View right);
Plain_String operator&(const Dynamic_String& left, const Dynamic_String& right);
Plain_String operator&(Plain_View left, const Dynamic_String& right);
Plain_String operator&(const Dynamic_String& left, Plain_View right);
Plain_String operator&(const Dynamic_String& left, const Varying_String_Base& right);
Plain_String operator&(const Varying_String_Base& left, const Dynamic_String& right);

namespace detail {
Plain_String Join_Character(Plain_View left, char right);
Plain_String Join_Character(char left, Plain_View right);
} // namespace detail

template <Character C>
Plain_String operator&(const Varying_String_Base& left, const C right) {
    return detail::Join_Character(left.View(), right);
}
template <Character C>
Plain_String operator&(const C left, const Varying_String_Base& right) {
    return detail::Join_Character(left, right.View());
}
template <Character C>
Plain_String operator&(const Dynamic_String& left, const C right) {
    return detail::Join_Character(left.View(), right);
}
template <Character C>
Plain_String operator&(const C left, const Dynamic_String& right) {
    return detail::Join_Character(left, right.View());
}

// --- Comparison and search -------------------------------------------------
// Texts compare by character code, position by position; index ranges never
// matter. A dynamic string without a buffer is the empty text to equality,
// but no text at all to the prefix, suffix and search operations: they answer
// false or Not_Found whenever one of their operands is such a string.

bool Are_Equal(const Varying_String_Base& left, const Varying_String_Base& right) noexcept;
bool Are_Equal(Plain_View left, const Varying_String_Base& right) noexcept;
bool Are_Equal(const Varying_String_Base& left, Plain_View right) noexcept;
bool Are_Equal(const Dynamic_String& left, const Dynamic_String& right) noexcept;
bool Are_Equal(Plain_View left, const Dynamic_String& right) noexcept;
bool Are_Equal(const Dynamic_String& left, Plain_View right) noexcept;
bool Are_Equal(const Varying_String_Base& left, const Dynamic_String& right) noexcept;
bool Are_Equal(const Dynamic_String& left, const Varying_String_Base& right) noexcept;

inline bool operator==(const Varying_String_Base& left, const Varying_String_Base& right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Plain_View left, const Varying_String_Base& right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Varying_String_Base& left, const Plain_View right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Dynamic_String& left, const Dynamic_String& right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Plain_View left, const Dynamic_String& right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Dynamic_String& left, const Plain_View right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Varying_String_Base& left, const Dynamic_String& right) noexcept {
    return Are_Equal(left, right);
}
inline bool operator==(const Dynamic_String& left, const Varying_String_Base& right) noexcept {
    return Are_Equal(left, right);
}

bool Has_Prefix(Plain_View item, Plain_View prefix) noexcept;
bool Has_Prefix(Plain_View item, const Varying_String_Base& prefix) noexcept;
bool Has_Prefix(const Varying_String_Base& item, Plain_View prefix) noexcept;
bool Has_Prefix(const Varying_String_Base& item, const Varying_String_Base& prefix) noexcept;
bool Has_Prefix(const Varying_String_Base& item, const Dynamic_String& prefix) noexcept;
bool Has_Prefix(Plain_View item, const Dynamic_String& prefix) noexcept;
bool Has_Prefix(const Dynamic_String& item, Plain_View prefix) noexcept;
bool Has_Prefix(const Dynamic_String& item, const Dynamic_String& prefix) noexcept;
bool Has_Prefix(const Dynamic_String& item, const Varying_String_Base& prefix) noexcept;

bool Has_Suffix(Plain_View item, Plain_View suffix) noexcept;
bool Has_Suffix(Plain_View item, const Varying_String_Base& suffix) noexcept;
bool Has_Suffix(const Varying_String_Base& item, Plain_View suffix) noexcept;
bool Has_Suffix(const Varying_String_Base& item, const Varying_String_Base& suffix) noexcept;
bool Has_Suffix(const Varying_String_Base& item, const Dynamic_String& suffix) noexcept;
bool Has_Suffix(Plain_View item, const Dynamic_String& suffix) noexcept;
bool Has_Suffix(const Dynamic_String& item, Plain_View suffix) noexcept;
bool Has_Suffix(const Dynamic_String& item, const Dynamic_String& suffix) noexcept;
bool Has_Suffix(const Dynamic_String& item, const Varying_String_Base& suffix) noexcept;

// Where Pattern first occurs in Item, counted in a plain item's own indices
// and from 1 in a bounded or dynamic one; Not_Found when it does not occur.
// An empty pattern occurs at the item's first index (Constraint_Error when
// that is 0 or below, which only an empty plain item can have).
std::int32_t Position_Of(Plain_View pattern, Plain_View item);
std::int32_t Position_Of(Plain_View pattern, const Varying_String_Base& item) noexcept;
std::int32_t Position_Of(const Varying_String_Base& pattern, Plain_View item);
std::int32_t Position_Of(const Varying_String_Base& pattern,
                         const Varying_String_Base& item) noexcept;
std::int32_t Position_Of(const Varying_String_Base& pattern, const Dynamic_String& item) noexcept;
std::int32_t Position_Of(Plain_View pattern, const Dynamic_String& item) noexcept;
std::int32_t Position_Of(const Dynamic_String& pattern, Plain_View item);
std::int32_t Position_Of(const Dynamic_String& pattern, const Dynamic_String& item) noexcept;
std::int32_t Position_Of(const Dynamic_String& pattern, const Varying_String_Base& item) noexcept;

// --- Trimming, case and field layout -----------------------------------------
// Only the blank (code 32) is trimmed and filled with; case changes touch
// only the 26 ASCII letters. A trimmed text keeps the indices it had.

Plain_String Both_Trimmed(Plain_View item);
Plain_String Both_Trimmed(const Varying_String_Base& item);
Plain_String Both_Trimmed(const Dynamic_String& item);
Plain_String Left_Trimmed(Plain_View item);
Plain_String Left_Trimmed(const Varying_String_Base& item);
Plain_String Left_Trimmed(const Dynamic_String& item);
Plain_String Right_Trimmed(Plain_View item);
Plain_String Right_Trimmed(const Varying_String_Base& item);
Plain_String Right_Trimmed(const Dynamic_String& item);

// These three give the text indexed 1 .. its length.
Plain_String Lower_Case(Plain_View item);
Plain_String Lower_Case(const Varying_String_Base& item);
Plain_String Lower_Case(const Dynamic_String& item);
Plain_String Upper_Case(Plain_View item);
Plain_String Upper_Case(const Varying_String_Base& item);
Plain_String Upper_Case(const Dynamic_String& item);
// Capital at the start and after each '_' or '.', small elsewhere.
Plain_String Mixed_Case(Plain_View item);
Plain_String Mixed_Case(const Varying_String_Base& item);
Plain_String Mixed_Case(const Dynamic_String& item);

// The text in the middle of a field of Width; an odd blank goes to the left,
// and the blanks after the text are left out unless Trailing_Blanks. A text
// longer than the field loses one character more on the right than on the
// left when the difference is odd.
Plain_String Centered(Plain_View item, std::int32_t width, bool trailing_blanks = true);
Plain_String Centered(const Varying_String_Base& item, std::int32_t width,
                      bool trailing_blanks = true);
Plain_String Centered(const Dynamic_String& item, std::int32_t width, bool trailing_blanks = true);

// The text cut or blank-filled to exactly Width at the end that Side names.
Plain_String Fixed_Length(Plain_View item, std::int32_t width, Side side = Side::Right);
Plain_String Fixed_Length(const Varying_String_Base& item, std::int32_t width,
                          Side side = Side::Right);
Plain_String Fixed_Length(const Dynamic_String& item, std::int32_t width, Side side = Side::Right);

Plain_String Underscores(Plain_View item, bool blanks_to_underscores = true);
Plain_String Underscores(const Varying_String_Base& item, bool blanks_to_underscores = true);
Plain_String Underscores(const Dynamic_String& item, bool blanks_to_underscores = true);

// --- Digit grouping ---------------------------------------------------------
// Symbol between groups of Every characters counted from the end that From
// names (1234567 gives 1,234,567 from the right); indexed 1 .. its length
// whatever the item's indices. Every must be 1 or more.

Plain_String Separated(Plain_View item, std::int32_t every = Default_Separation_Size,
                       char symbol = Default_Separation_Symbol, Side from = Side::Right);
Plain_String Separated(const Varying_String_Base& item,
                       std::int32_t every = Default_Separation_Size,
                       char symbol = Default_Separation_Symbol, Side from = Side::Right);
Plain_String Separated(const Dynamic_String& item, std::int32_t every = Default_Separation_Size,
                       char symbol = Default_Separation_Symbol, Side from = Side::Right);

// --- Interned strings ---------------------------------------------------------
// Pointer_To keeps one copy of every distinct text it is given (with the index
// range of the first call), for the life of the process, and answers the same
// pointer for equal texts. Safe to call from several threads.

String_Pointer Pointer_To(Plain_View item);

// Releases a text that the caller put on the heap and sets the pointer to
// null. A pointer that Pointer_To gave is only set to null: its text stays
// with the other users.
void Free(String_Pointer& item) noexcept;

// The text behind the pointer with its own index range, or "null".
Plain_String String_Pointer_Image(String_Pointer item);

} // namespace Varying_Strings
