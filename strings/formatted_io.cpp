#include "formatted_io.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Formatted_IO {

using Varying_Strings::Side;

namespace detail {

Plain_String Filled(const Plain_View Item, const std::int32_t Width, const bool Zero_Fill) {
    // A short field (every day number of the calendar) is laid out once on
    // the stack and copied into the result, which holds it in its own
    // buffer: no heap and a single copy. A longer one is filled in place in
    // the line of fill characters.
    constexpr std::int32_t Short_Field = 32;
    const std::size_t length = Item.Text().size();
    if (Width <= Short_Field) {
        char field[Short_Field];
        std::fill_n(field, Short_Field, Zero_Fill ? '0' : ' ');
        std::copy_n(Item.data(), length, field + (static_cast<std::size_t>(Width) - length));
        return Plain_String(Plain_View(std::string_view(field, static_cast<std::size_t>(Width))));
    }
    Plain_String result =
        Zero_Fill ? Varying_Strings::Line_Of('0', Width) : Varying_Strings::Blanks(Width);
    const auto characters = result.Characters();
    std::copy_n(Item.data(), length, characters.end() - static_cast<std::ptrdiff_t>(length));
    return result;
}

Plain_String Padded(Plain_String&& Item, const std::int32_t Width, const bool Zero_Fill) {
    if (Pad_Of(Item, Width) > 0) return Filled(Item, Width, Zero_Fill);
    return std::move(Item);
}

} // namespace detail

// ---------------------------------------------------------------------------
// The real-number image.

namespace {

// The exact decimal expansion of a finite magnitude above zero: its
// significant digits (the first one not 0, no trailing zeros) and the power
// of ten of the first digit.
struct Decimal_Expansion {
    std::string Digits;
    std::int32_t Exponent = 0;
};

// The magnitude is m * 2^s with m the 64-bit significand. For s >= 0 the
// value is the integer m * 2^s; for s < 0 it is m * 5^-s / 10^-s, so the
// digits are those of the integer m * 5^-s and the point moves -s places.
// Either integer is built in limbs of nine decimal digits, which gives the
// digits without any division by a big number. Nothing here depends on the
// C library's formatting or on the locale.
Decimal_Expansion Expand(const long double magnitude) {
    int binary_exponent = 0;
    const long double fraction = std::frexp(magnitude, &binary_exponent); // in [0.5, 1)
    static_assert(std::numeric_limits<long double>::digits <= 64);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    std::int64_t shift = std::int64_t{binary_exponent} - 64;
    while ((significand & 1U) == 0) {
        significand >>= 1;
        ++shift;
    }

    constexpr std::uint64_t Limb = 1'000'000'000;
    std::vector<std::uint32_t> limbs; // least significant first
    for (std::uint64_t rest = significand; rest != 0; rest /= Limb)
        limbs.push_back(static_cast<std::uint32_t>(rest % Limb));

    // Multiplies by factor^count, up to `step` factors at a time: a limb is
    // below 1e9 < 2^30 and factor^step below 2^31, so limb * factor^step +
    // carry stays below 2^64.
    const auto multiply = [&limbs](const std::uint64_t factor, const int step, std::int64_t count) {
        while (count > 0) {
            const std::int64_t factors = std::min<std::int64_t>(count, step);
            count -= factors;
            std::uint64_t by = 1;
            for (std::int64_t i = 0; i < factors; ++i)
                by *= factor;
            std::uint64_t carry = 0;
            for (auto& limb : limbs) {
                const std::uint64_t product = limb * by + carry;
                limb = static_cast<std::uint32_t>(product % Limb);
                carry = product / Limb;
            }
            while (carry != 0) {
                limbs.push_back(static_cast<std::uint32_t>(carry % Limb));
                carry /= Limb;
            }
        }
    };
    std::int64_t point_shift = 0;
    if (shift > 0) {
        multiply(2, 30, shift); // 2^30 < 2^31
    } else if (shift < 0) {
        multiply(5, 13, -shift); // 5^13 = 1 220 703 125 < 2^31
        point_shift = shift;
    }

    Decimal_Expansion result;
    result.Digits = std::to_string(limbs.back());
    for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
        char group[10];
        const auto end = std::to_chars(group, group + sizeof group, *limb).ptr;
        const auto length = static_cast<std::size_t>(end - group);
        result.Digits.append(9 - length, '0');
        result.Digits.append(group, length);
    }
    result.Exponent = static_cast<std::int32_t>(static_cast<std::int64_t>(result.Digits.size()) -
                                                1 + point_shift);
    result.Digits.erase(result.Digits.find_last_not_of('0') + 1);
    return result;
}

// The first `count` significant digits of the expansion rounded on the digit
// after them, a half away from zero. A carry out of the first digit gives
// "1" one power of ten higher. Fewer digits come back when the rest are
// zeros; count 0 keeps nothing and rounds the first digit into the place
// above it; a negative count gives no digits at all.
Decimal_Expansion Rounded(Decimal_Expansion value, const std::int64_t count) {
    if (count < 0) return {{}, value.Exponent};
    const auto keep = static_cast<std::size_t>(count);
    if (value.Digits.size() <= keep) return value;
    const bool up = value.Digits[keep] >= '5';
    value.Digits.resize(keep);
    if (up) {
        auto position = value.Digits.size();
        while (position > 0 && value.Digits[position - 1] == '9')
            --position;
        value.Digits.resize(position);
        if (position == 0) {
            value.Digits.assign(1, '1');
            ++value.Exponent;
        } else {
            ++value.Digits[position - 1];
        }
    }
    value.Digits.erase(value.Digits.find_last_not_of('0') + 1);
    return value;
}

// The digit at a power of ten of a rounded expansion.
char Digit_At(const Decimal_Expansion& value, const std::int64_t power) {
    const std::int64_t index = std::int64_t{value.Exponent} - power;
    if (index < 0 || index >= static_cast<std::int64_t>(value.Digits.size())) return '0';
    return value.Digits[static_cast<std::size_t>(index)];
}

struct Layout_Error {};

// The standard decimal text of Item: no blanks, no fill. Aft and Exp are
// already within 0 .. 255.
std::string Standard_Text(const long double Item, const std::int32_t Significant_Digits,
                          const std::int32_t Aft, const std::int32_t Exp) {
    const std::int32_t fraction_digits = std::max(Aft, 1);
    std::string text;
    if (std::isnan(Item) || std::isinf(Item)) {
        // Not a number: a text without a point, filled with asterisks to the
        // length the number would have had.
        text = std::isnan(Item) ? "NaN" : std::signbit(Item) ? "-Inf" : "+Inf";
        const std::size_t length = static_cast<std::size_t>(Exp > 0 ? Aft + Exp + 3 : Aft + 2);
        if (text.size() < length) text.append(length - text.size(), '*');
        return text;
    }
    if (std::signbit(Item)) text += '-';
    const long double magnitude = std::fabs(Item);

    if (magnitude == 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(fraction_digits), '0');
        if (Exp > 0) {
            text += "E+";
            text.append(static_cast<std::size_t>(std::max(Exp - 1, 1)), '0');
        }
        return text;
    }

    const Decimal_Expansion exact = Expand(magnitude);
    if (Exp == 0) {
        // Digits down to the power -fraction_digits, at most
        // Significant_Digits of them.
        const std::int64_t shown = std::int64_t{exact.Exponent} + fraction_digits + 1;
        const Decimal_Expansion value =
            Rounded(exact, std::min<std::int64_t>(shown, Significant_Digits));
        if (value.Digits.empty()) {
            text += '0';
        } else {
            for (std::int64_t power = value.Exponent; power >= 0; --power)
                text += Digit_At(value, power);
            if (value.Exponent < 0) text += '0';
        }
        text += '.';
        for (std::int64_t power = -1; power >= -fraction_digits; --power)
            text += value.Digits.empty() ? '0' : Digit_At(value, power);
        return text;
    }

    const Decimal_Expansion value =
        Rounded(exact, std::min<std::int64_t>(fraction_digits + 1, Significant_Digits));
    text += Digit_At(value, value.Exponent);
    text += '.';
    for (std::int64_t power = value.Exponent - 1; power >= value.Exponent - fraction_digits;
         --power)
        text += Digit_At(value, power);
    text += 'E';
    text += value.Exponent < 0 ? '-' : '+';
    char exponent[12];
    const auto magnitude_of_exponent =
        static_cast<std::uint32_t>(std::abs(static_cast<std::int64_t>(value.Exponent)));
    const auto end = std::to_chars(exponent, exponent + sizeof exponent, magnitude_of_exponent).ptr;
    const auto exponent_digits = static_cast<std::int32_t>(end - exponent);
    if (exponent_digits < Exp - 1)
        text.append(static_cast<std::size_t>(Exp - 1 - exponent_digits), '0');
    text.append(exponent, end);
    return text;
}

// Characters on the heap: the buffer and the bounded string of the real
// image hold up to Aft + 16 386 characters, too many for the stack.
std::unique_ptr<char[]> Heap_Characters(const std::int32_t count) {
    try {
        return std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        throw Storage_Error();
    }
}

struct Heap_Storage {
    std::unique_ptr<char[]> characters;
};

// A bounded string whose capacity is known only at run time.
class Heap_Varying_String final : private Heap_Storage,
                                  public Varying_Strings::Varying_String_Base {
public:
    explicit Heap_Varying_String(const std::int32_t capacity)
        : Heap_Storage{Heap_Characters(capacity)},
          Varying_String_Base(Heap_Storage::characters.get(), capacity) {}
};

// The field a number that cannot be laid out gets, cut to its first L
// characters (the pieces are cut before they are built, so a huge Fore costs
// no more than L characters).
Plain_String Asterisk_Field(const std::int32_t Fore, const std::int32_t Aft, const std::int32_t Exp,
                            const std::int32_t L) {
    std::string field;
    const auto put = [&field, L](const Plain_View piece) {
        const auto room = static_cast<std::size_t>(L) - field.size();
        field.append(piece.Text().substr(0, room));
    };
    const auto stars = [L](const std::int32_t count) {
        return Varying_Strings::Line_Of('*', std::min(count, L));
    };
    if (Exp > 0) {
        put("*.");
        put(stars(Aft));
        put("E+");
        put(stars(std::max(Exp - 2, 1)));
    } else {
        put(stars(Fore));
        put(".");
        put(stars(Aft));
    }
    return Plain_String(std::move(field));
}

} // namespace

namespace detail {

Plain_String Float_Image(const long double Item, const std::int32_t Significant_Digits,
                         const std::int32_t Fore, const std::int32_t Aft, const std::int32_t Exp,
                         const bool Separate, const char Symbol, const bool Zero_Fill) {
    using namespace Varying_Strings;
    Check(Fore >= 0 && Aft >= 0 && Exp >= 0);
    std::int32_t W =
        Checked_32(Exp > 0 ? std::int64_t{Fore} + 1 + Aft + 1 + Exp : std::int64_t{Fore} + 1 + Aft);
    const std::int32_t L =
        Checked_32(Exp > 0 ? std::int64_t{Aft} + 11 : std::int64_t{Aft} + 16'386);
    const std::unique_ptr<char[]> buffer = Heap_Characters(L);
    Heap_Varying_String S(L);

    try {
        Check(Aft <= 255 && Exp <= 255);
        const std::string text = Standard_Text(Item, Significant_Digits, Aft, Exp);
        const auto length = static_cast<std::size_t>(L);
        if (text.size() > length) throw Layout_Error{};
        std::fill_n(buffer.get(), length - text.size(), ' ');
        std::copy(text.begin(), text.end(), buffer.get() + (length - text.size()));
        Assign(S, Left_Trimmed(Plain_View(std::string_view(buffer.get(), length))));
    } catch (...) {
        // Whatever went wrong, the number gets the field of asterisks.
        Assign(S, Asterisk_Field(Fore, Aft, Exp, L));
    }

    if (!Separate) return Padded(String_Of(S), W, Zero_Fill);

    const std::int32_t P = Position_Of(".", S);
    std::int32_t E = Position_Of("E", S);
    const std::int32_t Extra = std::max((Aft - 1) / 5, 0);
    const std::int32_t F = Element_Of(S, 1) == '-' ? 2 : 1;
    E = E == Not_Found ? Length(S) : E - 1;
    W = Checked_32(std::int64_t{W} + Extra);
    // A text without a point (an infinity, a not-a-number, an asterisk
    // field cut short) has no integer part and fraction to group: it is
    // laid out as it stands, in the field a grouped number would have.
    if (P == Not_Found) return Padded(String_Of(S), W, Zero_Fill);

    std::string text;
    text += Slice_Of(S, 1, F - 1).Text();
    text += Separated(Slice_Of(S, F, P - 1), 3, Symbol, Side::Right).Text();
    text += '.';
    text += Separated(Slice_Of(S, P + 1, E), 5, Symbol, Side::Left).Text();
    text += Slice_Of(S, E + 1, Length(S)).Text();
    return Padded(Plain_String(std::move(text)), W, Zero_Fill);
}

} // namespace detail

} // namespace Formatted_IO
