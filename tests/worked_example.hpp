// The calendar's text for 26 August 2008, byte for byte: the example that
// both the native tests and the Wine driver check their own layout against.
#pragma once

#include <string_view>

// Two months separated by one blank line; each title sits above a 20-column weekday header, days
// fill right-aligned 3-character cells starting Sunday, short weeks carry no trailing spaces, and
// the text ends without a final newline.
inline constexpr std::string_view August_September_2008 = "     August 2008\n"
                                                          "Su Mo Tu We Th Fr Sa\n"
                                                          "                1  2\n"
                                                          " 3  4  5  6  7  8  9\n"
                                                          "10 11 12 13 14 15 16\n"
                                                          "17 18 19 20 21 22 23\n"
                                                          "24 25 26 27 28 29 30\n"
                                                          "31\n"
                                                          "\n"
                                                          "   September 2008\n"
                                                          "Su Mo Tu We Th Fr Sa\n"
                                                          "    1  2  3  4  5  6\n"
                                                          " 7  8  9 10 11 12 13\n"
                                                          "14 15 16 17 18 19 20\n"
                                                          "21 22 23 24 25 26 27\n"
                                                          "28 29 30";
// A dropped or added space or newline changes this count: August's 8 lines give 147 bytes with the
// blank line, and September's 7 lines give 131 (130 plus the title's extra byte, 18 against 17).
static_assert(August_September_2008.size() == 278);
