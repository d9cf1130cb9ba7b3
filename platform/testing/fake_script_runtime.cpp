/*
 * Fixes the outcome of a call when it starts, records the call, and delivers that outcome one loop
 * turn later.
 */
#include "platform/testing/fake_script_runtime.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {

Task<boost::json::value> FakeScriptRuntime::CallAsync(std::string identifier, boost::json::array arguments,
                                                      CancellationToken token) {
  // The lookup has to come before identifier is moved into the record.
  auto result = results_.find(identifier);
  boost::json::value value = result == results_.end() ? boost::json::value() : result->second;
  calls_.push_back(Call{std::move(identifier), std::move(arguments)});
  // Copied before the suspension, so a FailWith made while this call is pending changes only later
  // calls.
  auto failure = failure_;
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  // A cancelled token takes precedence over the configured failure.
  token.ThrowIfCancellationRequested();
  switch (failure) {
    case Failure::None:
      co_return value;
    case Failure::ScriptError:
      throw ScriptException("Error: the script function failed.");
    case Failure::NotReady:
      throw ScriptNotReadyException();
    case Failure::Canceled:
      throw OperationCanceledException();
  }
}

}  // namespace cantivale::platform
