// The string library: the bounded Varying_String (characters inside the
// object, never the heap), the heap-backed Dynamic_String, String_Pointer,
// and their families of operations over plain strings, both string types and
// characters.
#pragma once

#include "plain_string.hpp"

#include <array>
#include <cstdint>
#include <memory>

namespace Varying_Strings {

class Dynamic_Error : public Error {
public:
    Dynamic_Error() : Error("VARYING_STRINGS.DYNAMIC_ERROR", "varying_strings:107") {}
};

// The part of a bounded string that every operation works on, whatever its
// capacity. Objects are declared as Varying_String<Capacity>.
class Varying_String_Base {
public:
    Varying_String_Base(const Varying_String_Base&) = delete;
    Varying_String_Base& operator=(const Varying_String_Base&) = delete;

    std::int32_t Capacity() const noexcept { return capacity_; }
    std::int32_t Length() const noexcept { return length_; }
    // The text, indexed 1 .. Length.
    Plain_View View() const noexcept;

protected:
    Varying_String_Base(char* storage, std::int32_t capacity) noexcept
        : data_(storage), capacity_(capacity) {}
    ~Varying_String_Base() = default;

private:
    char* data_;
    std::int32_t capacity_;
    std::int32_t length_ = 0;

    friend struct Access;
};

// A bounded string whose capacity is fixed at declaration.
template <std::int32_t Capacity_Value>
class Varying_String final : public Varying_String_Base {
    static_assert(Capacity_Value >= 0, "a bounded string's capacity cannot be negative");

public:
    Varying_String() noexcept : Varying_String_Base(storage_.data(), Capacity_Value) {}
    // Copies hold their own characters.
    Varying_String(const Varying_String& other) noexcept;
    Varying_String& operator=(const Varying_String& other) noexcept;

private:
    std::array<char, static_cast<std::size_t>(Capacity_Value)> storage_;
};

} // namespace Varying_Strings
