// The system's error kinds. Every error carries its full name in capitals
// (the name the unhandled-error report prints) and a message; a range check
// names the source place of the check as "unit:line".
#pragma once

#include <cstdint>
#include <exception>
#include <limits>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

class Error : public std::exception {
public:
    Error(std::string full_name, std::string message)
        : full_name_(std::move(full_name)), message_(std::move(message)) {}

    const std::string& Full_Name() const noexcept { return full_name_; }
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string full_name_;
    std::string message_;
};

#define TESSALY_ERROR_KIND(Kind, Name)                                                             \
    class Kind : public Error {                                                                    \
    public:                                                                                        \
        explicit Kind(std::string message = {}) : Error(Name, std::move(message)) {}               \
    }

TESSALY_ERROR_KIND(Constraint_Error, "CONSTRAINT_ERROR");
TESSALY_ERROR_KIND(Storage_Error, "STORAGE_ERROR");
TESSALY_ERROR_KIND(Program_Error, "PROGRAM_ERROR");
TESSALY_ERROR_KIND(Tasking_Error, "TASKING_ERROR");
TESSALY_ERROR_KIND(Data_Error, "DATA_ERROR");
TESSALY_ERROR_KIND(Name_Error, "NAME_ERROR");
TESSALY_ERROR_KIND(Use_Error, "USE_ERROR");
TESSALY_ERROR_KIND(End_Error, "END_ERROR");

#undef TESSALY_ERROR_KIND

// "unit:line" for a source place: the file's name without folders and
// without its extension, a colon, the line.
inline std::string Source_Place(const std::source_location& where) {
    std::string_view file = where.file_name();
    if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    if (const auto dot = file.find('.'); dot != std::string_view::npos)
        file = file.substr(0, dot);
    return std::string(file) + ':' + std::to_string(where.line());
}

[[noreturn]] inline void
Raise_Constraint_Error(const std::source_location where = std::source_location::current()) {
    throw Constraint_Error(Source_Place(where));
}

// The range check: raises Constraint_Error naming the caller's line unless
// the condition holds.
constexpr void Check(const bool condition,
                  const std::source_location where = std::source_location::current()) {
    if (!condition) [[unlikely]]
        Raise_Constraint_Error(where);
}

// 32-bit arithmetic whose result must stay in range. The sum is formed in
// 64 bits first, so an out-of-range result is a Constraint_Error, never
// undefined behaviour.
constexpr std::int32_t
Checked_32(const std::int64_t value,
           const std::source_location where = std::source_location::current()) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) [[unlikely]]
        Raise_Constraint_Error(where);
    return static_cast<std::int32_t>(value);
}
