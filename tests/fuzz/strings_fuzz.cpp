// libFuzzer target over the string and number-image operations: no input may
// crash, overflow or read out of bounds. Errors of the system's own kinds are
// fine (a range error is an answer); anything else escaping is a finding.
#include "base_io.hpp"
#include "formatted_io.hpp"
#include "varying_strings.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

namespace VS = Varying_Strings;

// Reads the fuzzer's bytes as a little stream of parameters.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return size_ ? (--size_, *data_++) : 0; }
    std::int32_t Number() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
        return static_cast<std::int32_t>(value);
    }
    // A width or count: small mostly, sometimes near the lowest 32-bit value,
    // sometimes large. Never huge and positive: a field of two thousand
    // million characters is a correct answer that only exhausts the memory.
    std::int32_t Count() {
        const std::uint8_t kind = Byte();
        if (kind < 200) return kind % 40 - 2;
        if (kind < 230) return std::numeric_limits<std::int32_t>::min() + kind % 4;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Number()) % 70000);
    }
    // An index, which allocates nothing: anything at all.
    std::int32_t Index() { return Byte() < 128 ? Byte() % 40 - 2 : Number(); }
    char Character() { return static_cast<char>(Byte()); }
    bool Flag() { return Byte() & 1; }
    std::string_view Text() {
        const std::size_t length = std::min<std::size_t>(Byte(), size_);
        const std::string_view text(reinterpret_cast<const char*>(data_), length);
        data_ += length;
        size_ -= length;
        return text;
    }
    long double Real() {
        long double value = 0;
        std::uint8_t bytes[sizeof(long double)] = {};
        for (std::size_t i = 0; i < 10 && i < sizeof bytes; ++i) bytes[i] = Byte();
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// A plain string at a fuzzed first index (only where the invariant allows).
Plain_View Plain(Input& in) {
    const std::string_view text = in.Text();
    const std::int32_t first = in.Index();
    try {
        return Plain_View(text, first);
    } catch (const Constraint_Error&) {
        return Plain_View(text);
    }
}

void Check_Result(const Plain_String& result) {
    // Re-checks the invariant and reads both ends through the index range.
    const Plain_View view(result.Text(), result.First());
    if (!view.Is_Empty() && (view(view.First()) != result.Text().front() ||
                             view(view.Last()) != result.Text().back()))
        std::abort();
}

void Run(Input& in) {
    VS::Varying_String<16> small;
    VS::Varying_String<0> none;
    VS::Dynamic_String dynamic;
    VS::Assign(small, Plain(in));
    if (in.Flag()) VS::Assign(dynamic, Plain(in));
    if (in.Flag()) VS::Assign(dynamic, small);

    switch (in.Byte() % 24) {
    case 0: Check_Result(small & Plain(in)); break;
    case 1: Check_Result(Plain(in) & dynamic); break;
    case 2: Check_Result(in.Character() & small); break;
    case 3: VS::Assign(small, small & in.Character()); break;
    case 4: {
        Plain_String target(std::string(static_cast<std::size_t>(in.Byte() % 9), 'x'), 3);
        VS::Assign(target, Plain(in));
        Check_Result(target);
        break;
    }
    case 5: Check_Result(VS::Slice_Of(small, in.Index(), in.Index())); break;
    case 6: Check_Result(VS::Slice_Of(dynamic, in.Index(), in.Index())); break;
    case 7: (void)VS::Element_Of(dynamic, in.Index()); break;
    case 8: (void)VS::Position_Of(Plain(in), Plain(in)); break;
    case 9: (void)VS::Position_Of(dynamic, small); break;
    case 10: (void)(VS::Has_Prefix(Plain(in), dynamic) || VS::Has_Suffix(small, Plain(in))); break;
    case 11: Check_Result(VS::Both_Trimmed(Plain(in))); break;
    case 12: Check_Result(VS::Mixed_Case(Plain(in))); break;
    case 13: Check_Result(VS::Centered(Plain(in), in.Count(), in.Flag())); break;
    case 14:
        Check_Result(VS::Fixed_Length(Plain(in), in.Count(), in.Flag() ? VS::Side::Left
                                                                        : VS::Side::Right));
        break;
    case 15:
        Check_Result(VS::Separated(Plain(in), in.Count(), in.Character(),
                                   in.Flag() ? VS::Side::Left : VS::Side::Right));
        break;
    case 16: (void)VS::String_Pointer_Image(VS::Pointer_To(Plain(in))); break;
    case 17: Check_Result(Formatted_IO::Padded(Plain(in), in.Count(), in.Flag())); break;
    case 18:
        Check_Result(Base::IO::Whole_Image(in.Number(), in.Count(), in.Flag(), in.Character(),
                                           in.Flag()));
        break;
    case 19: {
        const auto high = static_cast<std::uint64_t>(static_cast<std::uint32_t>(in.Number()));
        const auto low = static_cast<std::uint32_t>(in.Number());
        Check_Result(Base::IO::Large_Image(static_cast<Base::Large>(high << 32 | low),
                                           in.Count(), in.Flag(), in.Character(), in.Flag()));
        break;
    }
    case 20:
        Check_Result(Base::IO::Real_Image(in.Real(), in.Count(), in.Count(), in.Count(),
                                          in.Flag(), in.Character(), in.Flag()));
        break;
    case 21: Check_Result(Base::IO::Image(in.Character())); break;
    case 22: Check_Result(Base::IO::Suffix(in.Number())); break;
    default: VS::Assign(none, Plain(in)); Check_Result(VS::Underscores(none, in.Flag())); break;
    }
    if (VS::Length(small) > VS::Capacity(small) || VS::Length(none) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    try {
        Run(in);
    } catch (const Error&) {
        // The system's own errors are answers, not crashes.
    }
    return 0;
}
