// The fields of a line of the schedule file, which the day sequencing reads
// the date of and the item lines print. Every position is 1-based, as the
// file format counts them.
#pragma once

#include <cstddef>

namespace tovak {

// A field of a schedule line: its first byte and its length.
struct LineField {
    std::size_t start;
    std::size_t length;
};

// The date in bytes 1-10: year 1-4, month 6-7, day 9-10.
inline constexpr LineField dateField = {1, 10};
inline constexpr LineField yearField = {1, 4};
inline constexpr LineField monthField = {6, 2};
inline constexpr LineField dayField = {9, 2};

// The time field in bytes 12-17, the text from byte 18.
inline constexpr LineField timeField = {12, 6};
inline constexpr std::size_t textStart = timeField.start + timeField.length;

}  // namespace tovak
