// Haptic feedback for tests: records every kind performed, in order, and can
// be told to throw as a device without the feature might.
#pragma once

#include <stdexcept>
#include <vector>

#include "platform/native/haptics.hpp"

namespace cantivale::platform {

class FakeHaptics final : public IHaptics {
 public:
  void Perform(HapticFeedbackType kind) override {
    if (fails_) throw std::runtime_error("haptic feedback is not available");
    performed_.push_back(kind);
  }

  void Fail() { fails_ = true; }
  const std::vector<HapticFeedbackType>& Performed() const { return performed_; }

 private:
  std::vector<HapticFeedbackType> performed_;
  bool fails_ = false;
};

}  // namespace cantivale::platform
