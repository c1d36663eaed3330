// Whether the fast paths are built. Each fast path keeps a plain twin that
// gives the same bytes; building with TOVAK_FAST_PATHS=0 runs the twins, and
// the test suite runs both ways.
//
// The switch has one spelling, the first statement of the fast function:
//     if constexpr (!fastPaths) return itsPlainTwin(...);
// or a bare return where the plain way needs nothing done (a test keeps it
// so). The fast paths behind it: the line end found 64 bytes
// at a time, a line handed out where it stands, the byte masks of 16-byte
// vectors, the cut test on one mask, the copy in fixed-size moves, the date
// text in pairs of digits, the rule in 16-byte pieces, an item's last piece
// in one move, the record date read once per day, the day-note index, the
// fill days carried on from the day before, large inputs read through a
// mapped window, the refill file written by a thread of its own, and UTF-8
// input converted through a table of the system converter's own forms.
//
// Fixed-size moves that stay on in the plain build, and why they need no
// twin: each moves exactly the bytes of a field of known length, within its
// own text, and is the plain way to move them.
//   - putLineEnd: the two bytes CR LF.
//   - twoDigitText's pairs: two digits, in the date text and the day cursor.
//   - the day cursor's weekday name: three bytes at a fixed place of its line.
//   - the vectors' 16-byte loads: inside the block they judge (the plain
//     build never calls them).
#pragma once

#ifndef TOVAK_FAST_PATHS
#define TOVAK_FAST_PATHS 1
#endif

namespace tovak {

inline constexpr bool fastPaths = TOVAK_FAST_PATHS != 0;

}  // namespace tovak
