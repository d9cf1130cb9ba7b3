// The routed pages' shared back operation: steps the web view's history back
// through its history-back script function, and when that cannot run (a
// script error, no page to run it, a cancellation) goes to the fallback
// address instead, replacing the current history entry. Other errors reach
// the caller.
//
//   co_await HistoryNavigation::GoBackAsync(*scripts, *navigation, "/");
#pragma once

#include <string>
#include <string_view>

#include "platform/async/task_fwd.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::app {

struct HistoryNavigation {
  static constexpr std::string_view HistoryBackFunction = "cantivale.historyBack";

  static platform::Task<void> GoBackAsync(platform::IScriptRuntime& scripts, platform::NavigationManager& navigation,
                                          std::string fallback);
};

}  // namespace cantivale::app
