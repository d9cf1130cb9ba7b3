// Haptic feedback in the browser: the page's vibrate script function with a
// short pattern per kind. A browser without vibration, or a call that fails,
// does nothing.
//
//   BrowserHaptics haptics(scripts, executor);
//   haptics.Perform(HapticFeedbackType::Click);
#pragma once

#include <memory>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>

#include "platform/native/haptics.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserHaptics : public platform::IHaptics {
 public:
  static constexpr std::string_view VibrateFunction = "cantivale.vibrate";

  BrowserHaptics(std::shared_ptr<platform::IScriptRuntime> scripts, boost::asio::any_io_executor executor)
      : scripts_(std::move(scripts)), executor_(std::move(executor)) {}

  void Perform(platform::HapticFeedbackType kind) override;

 private:
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  boost::asio::any_io_executor executor_;
};

}  // namespace cantivale::host
