// Calls into the script of the page that shows the app. The call completes
// when the script function has run in the browser. Its failures come apart
// by type, because callers fall back differently:
//   ScriptException          the script function threw (or does not exist);
//   ScriptNotReadyException  no page is connected to run it (not yet, or no more);
//   OperationCanceledException  the token was cancelled first.
//
//   co_await scripts.InvokeVoidAsync("cantivale.historyBack", {}, token);
//   co_await scripts.InvokeVoidAsync("cantivale.focus", {"#code-input"});
#pragma once

#include <stdexcept>
#include <string>

#include <boost/json/array.hpp>

#include "platform/async/cancellation.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

class ScriptException : public std::runtime_error {
 public:
  explicit ScriptException(const std::string& message) : std::runtime_error(message) {}
};

// An invalid operation in the current state: there is no page to run scripts in.
class ScriptNotReadyException : public std::logic_error {
 public:
  ScriptNotReadyException() : std::logic_error("No page is connected that could run the script call.") {}
};

class IScriptRuntime {
 public:
  virtual ~IScriptRuntime() = default;

  // Runs the script function named identifier with the JSON arguments.
  virtual Task<void> InvokeVoidAsync(std::string identifier, boost::json::array arguments = {},
                                     CancellationToken token = {}) = 0;
};

}  // namespace cantivale::platform
