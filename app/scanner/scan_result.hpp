// The result of one scan: how it ended and, only when a code was read, the
// code's text.
//
//   ScanResult r = co_await scanner->ScanAsync();
//   if (r.Kind == ScanOutcome::Scanned) Resolve(*r.Value);
#pragma once

#include "app/scanner/scan_outcome.hpp"
#include "core/record.hpp"

namespace cantivale::app {

struct ScanResult {
  ScanOutcome Kind = ScanOutcome::Scanned;
  core::Text Value;
  bool operator==(const ScanResult&) const = default;
};
CANTIVALE_RECORD(ScanResult, (Kind, Value))

}  // namespace cantivale::app
