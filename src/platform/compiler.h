// What the compiler is asked for beyond the language.
#pragma once

// A small function that must be inline wherever it is used, whatever the
// compiler's own weighing says: the fixed-size moves of the output.
#if defined(__GNUC__) || defined(__clang__)
#define TOVAK_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define TOVAK_ALWAYS_INLINE
#endif
