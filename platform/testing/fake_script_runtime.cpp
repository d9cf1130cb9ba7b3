#include "platform/testing/fake_script_runtime.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {

Task<void> FakeScriptRuntime::InvokeVoidAsync(std::string identifier, boost::json::array arguments,
                                              CancellationToken token) {
  calls_.push_back(Call{std::move(identifier), std::move(arguments)});
  auto failure = failure_;
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  token.ThrowIfCancellationRequested();
  switch (failure) {
    case Failure::None: co_return;
    case Failure::ScriptError: throw ScriptException("Error: the script function failed.");
    case Failure::NotReady: throw ScriptNotReadyException();
    case Failure::Canceled: throw OperationCanceledException();
  }
}

}  // namespace cantivale::platform
