// One code the camera view read. The view reports two texts per code: Value,
// the payload decoded to text, and RawValue, the payload's bytes as stored.
// For the text codes of song cards both hold the same text.
#pragma once

#include <string>
#include <vector>

namespace cantivale::platform {

struct BarcodeResult {
  std::string Value;
  std::string RawValue;
  bool operator==(const BarcodeResult&) const = default;
};

using BarcodeResults = std::vector<BarcodeResult>;

}  // namespace cantivale::platform
