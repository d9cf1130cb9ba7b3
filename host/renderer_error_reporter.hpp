// What the host does with an error that escapes the app's event handlers and
// lifecycle methods: it writes the error to standard error and shows the
// player a generic error snackbar, so a failure is never silent and the app
// goes on taking input.
//
//   renderer.SetErrorHandler(RendererErrorReporter(renderer));
#pragma once

#include <exception>
#include <string_view>

#include "platform/runtime/renderer.hpp"

namespace cantivale::host {

class RendererErrorReporter {
 public:
  static constexpr std::string_view Message = "Something went wrong. Please try again.";

  explicit RendererErrorReporter(platform::Renderer& renderer) : renderer_(&renderer) {}

  // Without a snackbar service in the renderer's scope the error is only logged.
  void operator()(std::exception_ptr error) const;

 private:
  platform::Renderer* renderer_;
};

}  // namespace cantivale::host
