// TEMPORARY: stands in for the string library until it lands. Not for main.
#pragma once
#include "plain_string.hpp"
#include <string>
namespace Varying_Strings {
template <std::int32_t N>
struct Varying_String { std::string text; };
template <std::int32_t N>
inline void Assign(Varying_String<N>& t, Plain_View s) { t.text = std::string(s.Text().substr(0, N)); }
template <std::int32_t N>
inline Plain_String operator&(const Varying_String<N>& l, Plain_View r) { return Plain_String(l.text + std::string(r.Text())); }
template <std::int32_t N>
inline Plain_String operator&(const Varying_String<N>& l, char r) { return Plain_String(l.text + r); }
inline Plain_String Blanks(std::int32_t n) { Check(n >= 0); return Plain_String(std::string(static_cast<std::size_t>(n), ' ')); }
template <std::int32_t N>
inline Plain_String String_Of(const Varying_String<N>& v) { return Plain_String(v.text); }
}
namespace Base::IO {
inline Plain_String Image(std::int32_t v, std::int32_t w, bool, char) {
    std::string s = std::to_string(v);
    while (static_cast<std::int32_t>(s.size()) < w) s = ' ' + s;
    return Plain_String(s);
}
}
