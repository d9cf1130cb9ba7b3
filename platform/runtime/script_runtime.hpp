// Calls into the script of the page that shows the app. The call completes
// when the script function has run in the browser. Its failures come apart
// by type, because callers fall back differently:
//   ScriptException          the script function threw (or does not exist);
//   ScriptNotReadyException  no page is connected to run it (not yet, or no more),
//                            an invalid operation (core::InvalidOperationException);
//   OperationCanceledException  the token was cancelled first.
//
//   co_await scripts.InvokeVoidAsync("cantivale.historyBack");
//   // Arguments go in as a named local: GCC 12 destroys a braced temporary
//   // inside a co_await expression twice.
//   boost::json::array arguments{"#code-input"};
//   co_await scripts.InvokeVoidAsync("cantivale.focus", std::move(arguments), token);
#pragma once

#include <stdexcept>
#include <string>

#include <boost/json/array.hpp>

#include "core/errors.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

class ScriptException : public std::runtime_error {
 public:
  explicit ScriptException(const std::string& message) : std::runtime_error(message) {}
};

// An invalid operation in the current state: there is no page to run scripts in.
class ScriptNotReadyException : public core::InvalidOperationException {
 public:
  ScriptNotReadyException()
      : core::InvalidOperationException("No page is connected that could run the script call.") {}
};

class IScriptRuntime {
 public:
  virtual ~IScriptRuntime() = default;

  // Runs the script function named identifier with the JSON arguments.
  virtual Task<void> InvokeVoidAsync(std::string identifier, boost::json::array arguments = {},
                                     CancellationToken token = {}) = 0;
};

}  // namespace cantivale::platform
