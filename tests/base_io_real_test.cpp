#include "base_io.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Base::Real;
using Base::Whole;

struct Real_Case {
    Real item;
    Whole fore;
    Whole aft;
    Whole exp;
    bool separate;
    char symbol;
    bool zero_fill;
    std::string_view text;
};

void Check_Cases(const std::initializer_list<Real_Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.item << " fore " << c.fore << " aft " << c.aft << " exp " << c.exp);
        const Plain_String image =
            Base::IO::Real_Image(c.item, c.fore, c.aft, c.exp, c.separate, c.symbol, c.zero_fill);
        EXPECT_EQ(image.Text(), c.text);
        EXPECT_EQ(image.First(), 1);
        EXPECT_EQ(image.Last(), static_cast<std::int32_t>(c.text.size()));
        if (!c.zero_fill) {
            const Plain_String same =
                Base::IO::Image(c.item, c.fore, c.aft, c.exp, c.separate, c.symbol);
            EXPECT_EQ(same.Text(), c.text);
            EXPECT_EQ(same.First(), 1);
        }
    }
}

std::string Stars(const std::size_t count) {
    return std::string(count, '*');
}

TEST(Real_Image, EdgeTable) {
    Check_Cases({
        {1234.5678L, 6, 2, 0, false, ',', false, "  1234.57"},
        {1234.5678L, 6, 2, 0, true, ',', false, " 1,234.57"},
        {-0.000123L, 2, 3, 3, false, ',', false, "-1.230E-04"},
        {3.14159265358979L, 1, 12, 0, true, '_', false, "3.14159_26535_90"},
        {1234567.891L, 3, 7, 0, true, ',', false, "1,234,567.89100,00"},
        {123456789.0L, 1, 0, 0, true, ',', false, "123,456,789.0"},
        {987654.321L, 3, 2, 2, true, ',', false, "  9.88E+5"},
        {-5.25L, 4, 2, 0, false, ',', true, "00-5.25"},
        {-1234.5L, 8, 1, 0, true, ',', true, "00-1,234.5"},
        {0.0L, 1, 0, 0, false, ',', false, "0.0"},
        {0.0L, 1, 1, 1, false, ',', false, "0.0E+0"},
        {1.5L, 2, 2, 8, false, ',', false, " 1.50E+0000000"},
        {-1.5L, 2, 2, 8, false, ',', false, "  *.**E+******"},
        {-1.5L, 2, 2, 7, false, ',', false, "-1.50E+000000"},
        {1.5L, 2, 2, 10, false, ',', false, "   *.**E+*******"},
        {1.5L, 2, 0, 8, false, ',', false, "  *.E+******"},
        {2.5L, 1, 300, 0, false, ',', false, "*." + Stars(300)},
    });
}

TEST(Real_Image, TextsOfTheDataModel) {
    Check_Cases({
        {1234.5678L, 0, 2, 0, false, ',', false, "1234.57"},
        {12345.678L, 0, 3, 3, false, ',', false, "1.235E+04"},
        {-0.000123L, 0, 3, 3, false, ',', false, "-1.230E-04"},
        {0.0L, 0, 0, 0, false, ',', false, "0.0"},
        {0.0L, 0, 2, 4, false, ',', false, "0.00E+000"},
        {0.5L, 0, 0, 0, false, ',', false, "0.5"},
        {0.001L, 0, 0, 1, false, ',', false, "1.0E-3"},
        {1.0e-10L, 0, 1, 4, false, ',', false, "1.0E-010"},
        {1.0e100L, 0, 1, 2, false, ',', false, "1.0E+100"},
    });
}

// Rounding is to the last digit shown, a half away from zero, on the exact
// binary value: no tie to even, no double rounding.
TEST(Real_Image, HalvesRoundAwayFromZero) {
    Check_Cases({
        {0.125L, 1, 2, 0, false, ',', false, "0.13"},
        {-0.125L, 1, 2, 0, false, ',', false, "-0.13"},
        {0.375L, 1, 2, 0, false, ',', false, "0.38"},
        {0.25L, 1, 0, 0, false, ',', false, "0.3"},
        {2.5L, 1, 0, 0, false, ',', false, "2.5"},
        {1.25L, 1, 1, 2, false, ',', false, "1.3E+0"},
        {-125.0L, 1, 1, 3, false, ',', false, "-1.3E+02"},
        {0.0625L, 1, 1, 0, false, ',', false, "0.1"},
        // Just below a half: 9.995 is held as 9.99499999999999999990.
        {9.995L, 1, 2, 0, false, ',', false, "9.99"},
        {0.046875L, 1, 1, 0, false, ',', false, "0.0"},
    });
}

TEST(Real_Image, CarryAddsADigitOrMovesTheExponent) {
    Check_Cases({
        {9.96875L, 1, 1, 0, false, ',', false, "10.0"},
        {-9.96875L, 1, 1, 0, false, ',', false, "-10.0"},
        {0.96875L, 1, 1, 0, false, ',', false, "1.0"},
        {999.96875L, 1, 1, 0, true, ',', false, "1,000.0"},
        {9.96875L, 1, 1, 3, false, ',', false, "1.0E+01"},
        {0.99609375L, 1, 1, 3, false, ',', false, "1.0E+00"},
        {-0.99609375L, 1, 1, 3, false, ',', false, "-1.0E+00"},
    });
}

// At most 18 significant digits are formed; later places show 0.
TEST(Real_Image, EighteenSignificantDigits) {
    Check_Cases({
        {18446744073709551616.0L, 1, 1, 0, false, ',', false, "18446744073709551600.0"},
        {18446744073709551616.0L, 1, 20, 3, false, ',', false, "1.84467440737095516000E+19"},
        // Exactly a half at the 19th digit, and a half that carries through
        // all 18 nines.
        {1234567890123456785.0L, 1, 1, 0, false, ',', false, "1234567890123456790.0"},
        {9999999999999999995.0L, 1, 1, 0, false, ',', false, "10000000000000000000.0"},
        {1.0L / 3.0L, 1, 25, 0, false, ',', false, "0.3333333333333333330000000"},
        {2.0L / 3.0L, 1, 20, 0, false, '_', false, "0.66666666666666666700"},
        {2.0L / 3.0L, 1, 20, 0, true, '_', false, "0.66666_66666_66666_66700"},
    });
}

TEST(Real_Image, ExtremesOfTheRange) {
    Check_Cases({
        {LDBL_MAX, 1, 17, 5, false, ',', false, "1.18973149535723177E+4932"},
        {-LDBL_MAX, 1, 17, 3, false, ',', false, "-1.18973149535723177E+4932"},
        {LDBL_TRUE_MIN, 1, 20, 5, false, ',', false, "3.64519953188247460000E-4951"},
        {LDBL_MIN, 1, 5, 5, false, ',', false, "3.36210E-4932"},
        {LDBL_TRUE_MIN, 1, 3, 0, false, ',', false, "0.000"},
        {-LDBL_TRUE_MIN, 1, 3, 0, false, ',', false, "-0.000"},
    });
    // Without an exponent the largest value has all its 4 933 digits.
    const Plain_String largest = Base::IO::Image(LDBL_MAX, 1, 1, 0, false, ',');
    EXPECT_EQ(largest.Text(), "118973149535723177" + std::string(4933 - 18, '0') + ".0");
    EXPECT_EQ(largest.First(), 1);
}

TEST(Real_Image, NegativeZeroKeepsItsSign) {
    Check_Cases({
        {-0.0L, 1, 1, 0, false, ',', false, "-0.0"},
        {-0.0L, 5, 0, 0, false, ',', true, "00-0.0"},
        {-0.0L, 1, 2, 3, false, ',', false, "-0.00E+00"},
        {-0.0004L, 1, 2, 0, false, ',', false, "-0.00"},
    });
}

// With an exponent the text must fit in Aft + 11 characters: exponents up
// to 8 characters for a value that is not negative, 7 for a negative one,
// one less each with Aft 0. Beyond, the asterisk field: "*.", Aft
// asterisks, "E+", max(Exp - 2, 1) asterisks, cut to Aft + 11, then filled
// to the width.
TEST(Real_Image, WhereTheAsteriskFieldStarts) {
    for (const Whole aft : {0, 1, 2, 7}) {
        for (const Real item : {1.5L, -1.5L}) {
            for (Whole exp = 1; exp <= 14; ++exp) {
                SCOPED_TRACE(testing::Message() << item << " aft " << aft << " exp " << exp);
                const Plain_String image = Base::IO::Image(item, 2, aft, exp, false, ',');
                const Whole width = 2 + 1 + aft + 1 + exp;
                const Whole widest = (item < 0 ? 7 : 8) - (aft == 0 ? 1 : 0);
                EXPECT_EQ(image.First(), 1);
                if (exp <= widest) {
                    // The sign and one digit at least after the E.
                    const Whole text_length =
                        (item < 0 ? 1 : 0) + 2 + std::max(aft, 1) + 1 + std::max(exp, 2);
                    EXPECT_EQ(image.Text().find('*'), std::string_view::npos) << image;
                    EXPECT_EQ(image.Length(), std::max(width, text_length));
                    continue;
                }
                std::string field = "*." + Stars(static_cast<std::size_t>(aft)) + "E+" +
                                    Stars(static_cast<std::size_t>(std::max(exp - 2, 1)));
                field.resize(std::min(field.size(), static_cast<std::size_t>(aft + 11)));
                field.insert(0, static_cast<std::size_t>(width) - field.size(), ' ');
                EXPECT_EQ(image.Text(), field);
            }
        }
    }
}

TEST(Real_Image, AftOrExpAbove255GiveAsterisks) {
    Check_Cases({
        {1.0L, 2, 256, 0, false, ',', false, "**." + Stars(256)},
        {1.0L, 1, 255, 0, false, ',', false, "1." + std::string(255, '0')},
        {1.0L, 1, 1, 256, false, ',', false, std::string(260 - 12, ' ') + "*.*E+" + Stars(7)},
        // Grouped like digits.
        {1.0L, 4, 300, 0, true, ',', false,
         "*,***." +
             [] {
                 std::string fraction;
                 for (int group = 0; group < 60; ++group)
                     fraction += (group == 0 ? "" : ",") + Stars(5);
                 return fraction;
             }()},
    });
}

// An asterisk field wider than Aft + 16 386 keeps only its first characters,
// all asterisks: there is no point left, so it is filled without grouping,
// to the width a grouped field has (the fraction's 59 separators included).
TEST(Real_Image, AsteriskFieldCutBeforeItsPoint) {
    const Whole fore = 20'000;
    const std::size_t kept = 300 + 16'386;
    for (const bool separate : {false, true}) {
        const std::size_t width = 20'000 + 1 + 300 + (separate ? 59 : 0);
        const Plain_String image = Base::IO::Image(2.5L, fore, 300, 0, separate, ',');
        EXPECT_EQ(image.Text(), std::string(width - kept, ' ') + Stars(kept));
        EXPECT_EQ(image.First(), 1);
    }
}

TEST(Real_Image, NotAFiniteNumber) {
    const Real infinity = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    Check_Cases({
        {infinity, 1, 2, 0, false, ',', false, "+Inf"},
        {-infinity, 1, 5, 0, false, ',', false, "-Inf***"},
        {-infinity, 6, 2, 0, true, ',', false, "     -Inf"},
        {nan, 1, 3, 2, false, ',', false, "NaN*****"},
        {nan, 2, 3, 2, true, ',', true, "0NaN*****"},
        {infinity, 1, 0, 0, false, ',', false, "+Inf"},
        // With Separate the field is as wide as a number's in the same
        // layout: W and the fraction's separators.
        {infinity, 1, 12, 0, true, ',', false, "  +Inf**********"},
        {-infinity, 1, 12, 0, true, ',', true, "00-Inf**********"},
        {nan, 1, 7, 2, true, ',', false, " NaN*********"},
        // Too long for Aft + 11 characters.
        {infinity, 1, 1, 9, false, ',', false, " *.*E+*******"},
    });
}

TEST(Real_Image, NegativeLayoutArgumentsAreConstraintErrors) {
    EXPECT_THROW(Base::IO::Image(1.0L, -1, 2, 0, false, ','), Constraint_Error);
    EXPECT_THROW(Base::IO::Image(1.0L, 1, -2, 0, false, ','), Constraint_Error);
    EXPECT_THROW(Base::IO::Image(1.0L, 1, 2, -3, false, ','), Constraint_Error);
}

TEST(Real_Image, WidthsBeyond32BitsAreConstraintErrors) {
    constexpr Whole top = std::numeric_limits<Whole>::max();
    // W = Fore + 1 + Aft (+ 1 + Exp).
    EXPECT_THROW(Base::IO::Image(1.0L, top, 0, 0, false, ','), Constraint_Error);
    EXPECT_THROW(Base::IO::Image(1.0L, top - 3, 1, 1, false, ','), Constraint_Error);
    // L = Aft + 16 386, or Aft + 11.
    EXPECT_THROW(Base::IO::Image(1.0L, 0, top - 16'000, 0, false, ','), Constraint_Error);
    EXPECT_THROW(Base::IO::Image(1.0L, 0, top - 10, 1, false, ','), Constraint_Error);
    // W + Extra, the fraction's separators.
    EXPECT_THROW(Base::IO::Image(1.0L, top - 14, 12, 0, true, ','), Constraint_Error);
}

} // namespace
