// A text with readable bytes after its end. A piece at the end of a line is
// copied with one fixed-size move that reads past the line; the type says
// that the bytes it reads are there, and only the places that leave them
// can make one.
#pragma once

#include <cassert>
#include <cstddef>
#include <string_view>

namespace tovak {

// Bytes after a padded text that may be read, though they are no part of
// it: the line reader leaves this many readable bytes after every line it
// hands out, and a BoundedString has them past its capacity.
inline constexpr std::size_t readAllowance = 32;

struct BoundedString;
struct LineReader;
struct Line;
inline bool readLine(LineReader& reader, Line& line);
bool readLineAnyWay(LineReader& reader, Line& line);
namespace testing {
struct PaddedCopy;
}

// A text followed by readAllowance readable bytes. It is made by the line
// reader, by a BoundedString and by the tests' padded copy; it is given up as
// a plain view, and only its tail keeps the padding.
class PaddedText {
  public:
    // The empty text, with readAllowance zero bytes after it.
    constexpr PaddedText() = default;

    constexpr const char* data() const { return bytes; }
    constexpr std::size_t size() const { return length; }
    constexpr bool empty() const { return length == 0; }
    constexpr std::string_view view() const { return {bytes, length}; }
    // NOLINTNEXTLINE(google-explicit-constructor): a padded text is a text
    constexpr operator std::string_view() const { return view(); }

    // The bytes from offset (at most the size) on: they end where the text
    // ends.
    constexpr PaddedText tailFrom(std::size_t offset) const {
        assert(offset <= length);
        return {bytes + offset, length - offset};
    }

  private:
    static constexpr char nothing[readAllowance] = {};
    const char* bytes = nothing;
    std::size_t length = 0;

    constexpr PaddedText(const char* from, std::size_t count) : bytes(from), length(count) {}

    friend struct BoundedString;
    friend bool readLine(LineReader& reader, Line& line);
    friend bool readLineAnyWay(LineReader& reader, Line& line);
    friend struct testing::PaddedCopy;
};

}  // namespace tovak
