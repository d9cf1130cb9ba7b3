// Calls into the script of the page that shows the app. The call completes
// when the script function has run in the browser; InvokeAsync<T> gives its
// return value, read from JSON into T (an std::optional<T> for a value the
// script may leave out). Its failures come apart by type, because callers
// fall back differently:
//   ScriptException          the script function threw (or does not exist),
//                            or its value does not read as T;
//   ScriptNotReadyException  no page is connected to run it (not yet, or no more),
//                            an invalid operation (core::InvalidOperationException);
//   OperationCanceledException  the token was cancelled first.
//
//   co_await scripts.InvokeVoidAsync("cantivale.historyBack");
//   // Arguments go in as a named local: GCC 12 destroys a braced temporary
//   // inside a co_await expression twice.
//   boost::json::array arguments{"#code-input"};
//   co_await scripts.InvokeVoidAsync("cantivale.focus", std::move(arguments), token);
//   std::optional<std::string> photo =
//       co_await scripts.InvokeAsync<std::optional<std::string>>("cantivale.pickPhoto", {}, token);
#pragma once

#include <stdexcept>
#include <string>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>
#include <boost/json/value_to.hpp>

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
  Task<void> InvokeVoidAsync(std::string identifier, boost::json::array arguments = {},
                             CancellationToken token = {}) {
    co_await CallAsync(std::move(identifier), std::move(arguments), std::move(token));
  }

  // Runs the script function and reads its return value as T.
  template <class T>
  Task<T> InvokeAsync(std::string identifier, boost::json::array arguments = {}, CancellationToken token = {}) {
    boost::json::value reply = co_await CallAsync(identifier, std::move(arguments), std::move(token));
    auto value = boost::json::try_value_to<T>(reply);
    if (!value) throw ScriptException(UnexpectedValueMessage(identifier, value.error().message()));
    co_return std::move(*value);
  }

 protected:
  // Runs the call and gives the function's return value (null for none).
  virtual Task<boost::json::value> CallAsync(std::string identifier, boost::json::array arguments,
                                             CancellationToken token) = 0;

 private:
  static std::string UnexpectedValueMessage(const std::string& identifier, const std::string& reason) {
    return "The page's value from " + identifier + " is not what the app expects: " + reason;
  }
};

}  // namespace cantivale::platform
