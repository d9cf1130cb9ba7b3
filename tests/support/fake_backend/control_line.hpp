// The lines that switch the fake backend's faults while it runs as a program,
// read from its standard input. PREFIX is the start of a request's path and
// query; a line for a prefix replaces the fault an earlier line set for it.
//
//   fault PREFIX STATUS    answer with STATUS and a small JSON error
//   delay PREFIX MS        answer as usual, MS milliseconds late
//   malformed PREFIX       answer 200 with a body that is not JSON
//   clear-faults           serve every request as usual again
//
//   if (!ApplyControlLine(backend, "delay /api/v1/resolve 3000")) std::cerr << "unknown control line\n";
#pragma once

#include <optional>
#include <string_view>

#include "tests/support/fake_backend/fake_backend.hpp"

namespace cantivale::fake_backend {

// Applies the line; false, changing nothing, when it is none of the above.
bool ApplyControlLine(FakeBackend& backend, std::string_view line);

// The whole decimal number the text is, when it lies in [min, max].
std::optional<int> WholeNumber(std::string_view text, int min, int max);

}  // namespace cantivale::fake_backend
