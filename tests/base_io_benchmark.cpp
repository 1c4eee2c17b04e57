// The calendar images every day number on every repaint: Base::IO::Image of
// a 32-bit integer in width 2, and in width 11 with grouping, next to
// std::to_chars into a stack buffer as the baseline.
#include "base_io.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <random>

namespace {

// All 31 day numbers, built at compile time; day d sits at index d - 1.
constexpr std::array<Base::Whole, 31> Days = [] {
    std::array<Base::Whole, 31> days{};
    for (Base::Whole day = 1; day <= 31; ++day)
        days[static_cast<std::size_t>(day - 1)] = day;
    return days;
}();

// A fixed seed gives every run the same 64 values, drawn from the whole range of Base::Whole since
// the distribution is built without bounds.
const std::array<Base::Whole, 64> Wide_Values = [] {
    std::array<Base::Whole, 64> values{};
    std::mt19937 generator(2008);
    std::uniform_int_distribution<Base::Whole> any;
    for (auto& value : values)
        value = any(generator);
    return values;
}();

// Converts one value per iteration, cycling through the table; 16 characters hold any 32-bit
// value, the widest being -2147483648 at 11.
template <typename Values>
void Baseline(benchmark::State& state, const Values& values) {
    std::size_t next = 0;
    for (auto _ : state) {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[next]);
        // Marking both the buffer and the end pointer as used keeps the conversion from being
        // discarded as dead code.
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(result.ptr);
        next = (next + 1) % values.size();
    }
}

void To_Chars_Day(benchmark::State& state) {
    Baseline(state, Days);
}
void To_Chars_Wide(benchmark::State& state) {
    Baseline(state, Wide_Values);
}

void Image_Day_Width_2(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) {
        // A Plain_String is made on each iteration, so the time measured includes building the
        // result, which the baseline does not.
        Plain_String image = Base::IO::Image(Days[next], 2, false, '_');
        benchmark::DoNotOptimize(image);
        next = (next + 1) % Days.size();
    }
}

void Image_Width_11_Grouped(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) {
        Plain_String image = Base::IO::Image(Wide_Values[next], 11, true, ',');
        benchmark::DoNotOptimize(image);
        next = (next + 1) % Wide_Values.size();
    }
}

BENCHMARK(To_Chars_Day);
BENCHMARK(Image_Day_Width_2);
BENCHMARK(To_Chars_Wide);
BENCHMARK(Image_Width_11_Grouped);

} // namespace

BENCHMARK_MAIN();
