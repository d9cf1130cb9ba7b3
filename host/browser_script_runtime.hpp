// Script calls into the shell page: each call goes to the window's page as a
// call message with an id, and completes when the page's reply with that id
// arrives, with the value the page's function returned. A reply with an
// error fails the call with ScriptException; a call
// made while no page is connected, or still waiting when its page goes away,
// fails with ScriptNotReadyException.
//
//   BrowserScriptRuntime scripts(window);
//   co_await scripts.InvokeVoidAsync("cantivale.historyBack");
//   auto size = co_await scripts.InvokeAsync<int>("cantivale.viewportWidth");
//   scripts.Complete(reply);          // from the page's reply message
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "host/browser_window.hpp"
#include "host/page_message.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserScriptRuntime : public platform::IScriptRuntime {
 public:
  explicit BrowserScriptRuntime(BrowserWindow& window) : window_(window) {}

  // A reply of the window's page; a reply to no waiting call is ignored.
  void Complete(const PageReply& reply);
  // The page that got the waiting calls is gone: they fail as not ready.
  void FailWaitingCalls();

 protected:
  platform::Task<boost::json::value> CallAsync(std::string identifier, boost::json::array arguments,
                                               platform::CancellationToken token) override;

 private:
  BrowserWindow& window_;
  std::unordered_map<std::uint64_t, platform::TaskCompletionSource<boost::json::value>> waiting_;
  std::uint64_t last_call_id_ = 0;
};

}  // namespace cantivale::host
