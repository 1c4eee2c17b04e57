// The plain string: a sequence of 8-bit characters that carries its own first
// index (its last index is first + length - 1). A non-empty one has indices of
// 1 or more; only an empty one may start at 0 or below, and its last index is
// then one below its first. A slice keeps the indices it had. Equality looks
// at the characters only, never at the indices.
//
// Plain_View is the cheap non-owning form used for arguments; Plain_String
// owns its characters and is what every operation returns.
#pragma once

#include "errors.hpp"

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace plain_string_detail {

// The invariant of every plain string, checked when one is built.
inline void Check_Range(const std::size_t length, const std::int32_t first,
                        const std::source_location where) {
    constexpr auto top = std::numeric_limits<std::int32_t>::max();
    if (length == 0) {
        Check(first > std::numeric_limits<std::int32_t>::min(), where);
    } else {
        Check(first >= 1 && length <= static_cast<std::size_t>(top) &&
                  static_cast<std::int64_t>(first) + static_cast<std::int64_t>(length) - 1 <= top,
              where);
    }
}

} // namespace plain_string_detail

class Plain_View {
public:
    // The empty text, indexed 1 .. 0.
    constexpr Plain_View() noexcept = default;

    // A text indexed first .. first + length - 1.
    Plain_View(const std::string_view text, const std::int32_t first = 1,
               const std::source_location where = std::source_location::current())
        : text_(text), first_(first) {
        plain_string_detail::Check_Range(text.size(), first, where);
    }

    // A literal, indexed 1 .. its length.
    template <std::size_t N>
    constexpr Plain_View(const char (&literal)[N]) noexcept // NOLINT: literals are texts
        : text_(literal, N - 1) {}

    std::int32_t First() const noexcept { return first_; }
    // Formed so that a text ending at the largest index does not overflow.
    std::int32_t Last() const noexcept { return first_ - 1 + Length(); }
    std::int32_t Length() const noexcept { return static_cast<std::int32_t>(text_.size()); }
    bool Is_Empty() const noexcept { return text_.empty(); }
    std::string_view Text() const noexcept { return text_; }
    const char* data() const noexcept { return text_.data(); }

    // The character at an index of this string's own range.
    char operator()(const std::int32_t index,
                    const std::source_location where = std::source_location::current()) const {
        Check(index >= first_ && index <= Last(), where);
        return text_[static_cast<std::size_t>(index - first_)];
    }

    // The characters from .. to, keeping their indices. An empty slice
    // (to < from) is allowed anywhere; a non-empty one must lie inside.
    Plain_View Slice(const std::int32_t from, const std::int32_t to,
                     const std::source_location where = std::source_location::current()) const {
        if (to < from) return Plain_View(std::string_view{}, from, where);
        Check(from >= first_ && to <= Last(), where);
        return Plain_View(text_.substr(static_cast<std::size_t>(from - first_),
                                       static_cast<std::size_t>(to - from) + 1),
                          from, where);
    }

    friend bool operator==(const Plain_View& left, const Plain_View& right) noexcept {
        return left.text_ == right.text_;
    }

private:
    std::string_view text_;
    std::int32_t first_ = 1;
};

class Plain_String {
public:
    // The empty text, indexed 1 .. 0.
    Plain_String() noexcept = default;

    Plain_String(std::string text, const std::int32_t first = 1,
                 const std::source_location where = std::source_location::current())
        : text_(std::move(text)), first_(first) {
        plain_string_detail::Check_Range(text_.size(), first, where);
    }

    template <std::size_t N>
    Plain_String(const char (&literal)[N]) // NOLINT: literals are texts
        : text_(literal, N - 1) {}

    // A copy of a view, with the view's indices.
    explicit Plain_String(const Plain_View view) : text_(view.Text()), first_(view.First()) {}

    operator Plain_View() const noexcept { // NOLINT: every string is a view of itself
        return Plain_View(std::string_view(text_), first_);
    }

    std::int32_t First() const noexcept { return first_; }
    // Formed so that a text ending at the largest index does not overflow.
    std::int32_t Last() const noexcept { return first_ - 1 + Length(); }
    std::int32_t Length() const noexcept { return static_cast<std::int32_t>(text_.size()); }
    bool Is_Empty() const noexcept { return text_.empty(); }
    std::string_view Text() const noexcept { return text_; }
    const char* data() const noexcept { return text_.data(); }

    // The characters, writable in place (for an assignment into a plain
    // string: its length and indices never change).
    std::span<char> Characters() noexcept { return {text_.data(), text_.size()}; }

    char operator()(const std::int32_t index,
                    const std::source_location where = std::source_location::current()) const {
        return Plain_View(*this)(index, where);
    }
    char& operator()(const std::int32_t index,
                     const std::source_location where = std::source_location::current()) {
        Check(index >= first_ && index <= Last(), where);
        return text_[static_cast<std::size_t>(index - first_)];
    }

    Plain_String Slice(const std::int32_t from, const std::int32_t to,
                       const std::source_location where = std::source_location::current()) const {
        return Plain_String(Plain_View(*this).Slice(from, to, where));
    }

    friend bool operator==(const Plain_String& left, const Plain_String& right) noexcept {
        return left.text_ == right.text_;
    }
    friend bool operator==(const Plain_String& left, const Plain_View& right) noexcept {
        return left.Text() == right.Text();
    }

private:
    std::string text_;
    std::int32_t first_ = 1;
};

// For test diagnostics: the text and its index range.
inline std::ostream& operator<<(std::ostream& out, const Plain_View& item) {
    return out << '"' << item.Text() << "\" (" << item.First() << " .. " << item.Last() << ')';
}
inline std::ostream& operator<<(std::ostream& out, const Plain_String& item) {
    return out << Plain_View(item);
}

// The decimal image of an integer: a blank when it is not negative, or a
// minus sign, then the digits without leading zeros (" 0", " 2008", "-5").
// Written on the stack from the magnitude taken as unsigned, so the lowest
// value needs no negation; the longest, of the lowest 64-bit value, has 20
// characters.
struct Decimal_Image_Text {
    std::array<char, 21> Characters;
    std::size_t Length;
    std::string_view Text() const noexcept { return {Characters.data(), Length}; }
};

template <std::signed_integral Number>
Decimal_Image_Text Decimal_Image_Of(const Number value) noexcept {
    static_assert(sizeof(Number) <= 8);
    using Magnitude = std::make_unsigned_t<Number>;
    const Magnitude magnitude =
        value < 0 ? static_cast<Magnitude>(Magnitude{0} - static_cast<Magnitude>(value))
                  : static_cast<Magnitude>(value);
    Decimal_Image_Text image{};
    image.Characters[0] = value < 0 ? '-' : ' ';
    const auto end = std::to_chars(image.Characters.data() + 1,
                                   image.Characters.data() + image.Characters.size(), magnitude)
                         .ptr;
    image.Length = static_cast<std::size_t>(end - image.Characters.data());
    return image;
}

// The same as a plain string, indexed 1 .. its length.
inline Plain_String Decimal_Image(const std::int64_t value) {
    return Plain_String(std::string(Decimal_Image_Of(value).Text()));
}
