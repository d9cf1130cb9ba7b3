#include "host/browser_haptics.hpp"

#include <boost/json/array.hpp>

#include "platform/async/spawn.hpp"

namespace cantivale::host {

void BrowserHaptics::Perform(platform::HapticFeedbackType kind) {
  // Milliseconds of vibration: a tick for a click, a firmer buzz for a long press.
  const int duration = kind == platform::HapticFeedbackType::LongPress ? 40 : 12;
  platform::Spawn(executor_, scripts_->InvokeVoidAsync(std::string(VibrateFunction), boost::json::array{duration}),
                  [](std::exception_ptr) {});
}

}  // namespace cantivale::host
