// The real-number image's digits as the Windows builds produce them: a plain
// program (no test framework) that the Wine run starts, since the digits rest
// on the target's long double and its math library. One line a case, then
// "N passed, N failed"; exit code 0 when every text matches.
#include "base_io.hpp"

#include <cfloat>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct Case {
    Base::Real item;
    Base::Whole fore;
    Base::Whole aft;
    Base::Whole exp;
    bool separate;
    std::string_view text;
};

const Case Cases[] = {
    {1234.5678L, 6, 2, 0, true, " 1,234.57"},
    {-0.000123L, 2, 3, 3, false, "-1.230E-04"},
    {3.14159265358979L, 1, 12, 0, true, "3.14159,26535,90"},
    {1234567.891L, 3, 7, 0, true, "1,234,567.89100,00"},
    {987654.321L, 3, 2, 2, true, "  9.88E+5"},
    {0.0L, 1, 1, 1, false, "0.0E+0"},
    {-0.0L, 1, 1, 0, false, "-0.0"},
    {0.125L, 1, 2, 0, false, "0.13"},
    {-125.0L, 1, 1, 3, false, "-1.3E+02"},
    {9.995L, 1, 2, 0, false, "9.99"},
    {9.96875L, 1, 1, 0, false, "10.0"},
    {0.99609375L, 1, 1, 3, false, "1.0E+00"},
    {18446744073709551616.0L, 1, 1, 0, false, "18446744073709551600.0"},
    {1234567890123456785.0L, 1, 1, 0, false, "1234567890123456790.0"},
    {9999999999999999995.0L, 1, 1, 0, false, "10000000000000000000.0"},
    {1.0L / 3.0L, 1, 25, 0, false, "0.3333333333333333330000000"},
    {LDBL_MAX, 1, 17, 5, false, "1.18973149535723177E+4932"},
    {LDBL_TRUE_MIN, 1, 20, 5, false, "3.64519953188247460000E-4951"},
    {LDBL_MIN, 1, 5, 5, false, "3.36210E-4932"},
    {-1.5L, 2, 2, 8, false, "  *.**E+******"},
    {-std::numeric_limits<Base::Real>::infinity(), 1, 5, 0, false, "-Inf***"},
};

} // namespace

int main() {
    int failures = 0;
    for (const Case& c : Cases) {
        const Plain_String image = Base::IO::Image(c.item, c.fore, c.aft, c.exp, c.separate, ',');
        const bool ok = image.Text() == c.text && image.First() == 1;
        failures += ok ? 0 : 1;
        std::printf("%s - real image \"%.*s\"", ok ? "ok" : "FAIL", static_cast<int>(c.text.size()),
                    c.text.data());
        if (!ok)
            std::printf(": got \"%.*s\" from %d", static_cast<int>(image.Text().size()),
                        image.Text().data(), static_cast<int>(image.First()));
        std::printf("\n");
    }
    const int total = static_cast<int>(std::size(Cases));
    std::printf("%d passed, %d failed\n", total - failures, failures);
    return failures == 0 ? 0 : 1;
}
