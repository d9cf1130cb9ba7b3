// The platform's haptic feedback: one call with a feedback kind. A device
// without haptics does nothing; callers ignore any error it raises.
//
//   haptics.Perform(HapticFeedbackType::Click);
#pragma once

namespace cantivale::platform {

enum class HapticFeedbackType { Click = 0, LongPress = 1 };

class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Perform(HapticFeedbackType kind) = 0;
};

}  // namespace cantivale::platform
