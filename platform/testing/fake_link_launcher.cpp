/*
 * Both public calls go through one coroutine that logs the call, yields a turn on the caller's
 * executor, and then throws or answers by prefix match.
 */
#include "platform/testing/fake_link_launcher.hpp"

#include <algorithm>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::platform {

Task<bool> FakeLinkLauncher::CanOpenAsync(boost::urls::url uri) {
  return AnswerAsync("can-open", std::string(uri.buffer()));
}

Task<bool> FakeLinkLauncher::OpenAsync(boost::urls::url uri) {
  return AnswerAsync("open", std::string(uri.buffer()));
}

Task<bool> FakeLinkLauncher::AnswerAsync(std::string call, std::string uri) {
  calls_.push_back(call + " " + uri);
  // The answer is worked out after this suspension, so a Fail or Accept made while the call is
  // pending still affects it.
  co_await boost::asio::post(co_await boost::asio::this_coro::executor, boost::asio::use_awaitable);
  if (fails_) throw std::runtime_error("The link launcher failed.");
  co_return std::any_of(accepted_prefixes_.begin(), accepted_prefixes_.end(),
                        [&](const std::string& prefix) { return uri.starts_with(prefix); });
}

}  // namespace cantivale::platform
