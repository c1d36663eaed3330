// Whether the fast paths are built. Each fast path keeps a plain twin that
// gives the same bytes; building with TOVAK_FAST_PATHS=0 runs the twins, and
// the test suite runs both ways.
#pragma once

#ifndef TOVAK_FAST_PATHS
#define TOVAK_FAST_PATHS 1
#endif

namespace tovak {

inline constexpr bool fastPaths = TOVAK_FAST_PATHS != 0;

}  // namespace tovak
