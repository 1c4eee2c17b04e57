// TEMPORARY: stands in for Base.IO until it lands. Not for main.
#pragma once
#include "plain_string.hpp"
#include <string>
namespace Base::IO {
inline Plain_String Image(std::int32_t v, std::int32_t w, bool, char) {
    std::string s = std::to_string(v);
    while (static_cast<std::int32_t>(s.size()) < w) s = ' ' + s;
    return Plain_String(s);
}
}
