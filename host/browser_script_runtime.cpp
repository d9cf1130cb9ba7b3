/*
 * Makes an awaitable call out of two separate messages. CallAsync files a completion under a fresh
 * id, sends the call and waits; Complete or FailWaitingCalls settles the completion, and the
 * resumed call removes its own entry from waiting_.
 */
#include "host/browser_script_runtime.hpp"

#include <exception>

namespace cantivale::host {

platform::Task<boost::json::value> BrowserScriptRuntime::CallAsync(std::string identifier,
                                                                   boost::json::array arguments,
                                                                   platform::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (!window_.IsConnected()) throw platform::ScriptNotReadyException();
  const std::uint64_t call_id = ++last_call_id_;
  platform::TaskCompletionSource<boost::json::value> reply;
  // Filed before the message goes out, so that a reply finds its entry.
  waiting_.emplace(call_id, reply);
  // Cancelling ends the wait here without telling the page; once the entry is erased, a late reply
  // is ignored.
  auto cancellation = token.Register([reply]() mutable { reply.TrySetCanceled(); });
  window_.Send(CallMessage(call_id, identifier, arguments));
  std::exception_ptr failure;
  boost::json::value value;
  try {
    value = co_await reply.WaitAsync();
  } catch (...) {
    // Held back so that the entry is erased after a failure or cancellation as well as after a
    // result.
    failure = std::current_exception();
  }
  waiting_.erase(call_id);
  if (failure) std::rethrow_exception(failure);
  co_return value;
}

void BrowserScriptRuntime::Complete(const PageReply& reply) {
  auto found = waiting_.find(reply.CallId);
  if (found == waiting_.end()) return;
  if (reply.Succeeded) {
    found->second.TrySetResult(reply.Value);
  } else {
    found->second.TrySetException(std::make_exception_ptr(platform::ScriptException(reply.Error)));
  }
}

void BrowserScriptRuntime::FailWaitingCalls() {
  for (auto& [call_id, reply] : waiting_) {
    reply.TrySetException(std::make_exception_ptr(platform::ScriptNotReadyException()));
  }
}

}  // namespace cantivale::host
