// Checks shared by the tests of every unit that returns plain strings.
#pragma once

#include "plain_string.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

// The result holds exactly `text` at first .. last.
inline testing::AssertionResult Holds(const Plain_String& result, const std::string_view text,
                                      const std::int32_t first, const std::int32_t last) {
    if (result.Text() == text && result.First() == first && result.Last() == last)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << result << ", expected \"" << text << "\" ("
                                       << first << " .. " << last << ')';
}
