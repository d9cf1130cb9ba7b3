/*
 * Stores a new button text before raising Changed; equal text raises nothing.
 */
#include "platform/pages/native_button.hpp"

#include <utility>

namespace cantivale::platform {

void NativeButton::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  Changed.Raise();
}

}  // namespace cantivale::platform
