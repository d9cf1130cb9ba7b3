// The one way a harness reports a broken invariant: print what broke and
// abort, so that libFuzzer saves the input that broke it.
//
//   FUZZ_CHECK(parsed.Raw == Trim(text), "Raw is the trimmed input");
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                          \
  do {                                                                       \
    if (!(condition)) {                                                      \
      std::fprintf(stderr, "invariant broken: %s (%s)\n", what, #condition); \
      std::abort();                                                          \
    }                                                                        \
  } while (false)
