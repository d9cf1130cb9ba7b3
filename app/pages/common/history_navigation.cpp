/*
 * Tries the script call first and lets a flag, set only once the await has returned, decide on the
 * fallback. The handlers are empty because each of those errors just leaves the flag false.
 */
#include "app/pages/common/history_navigation.hpp"

#include "core/errors.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::app {

platform::Task<void> HistoryNavigation::GoBackAsync(platform::IScriptRuntime& scripts,
                                                    platform::NavigationManager& navigation, std::string fallback) {
  bool stepped_back = false;
  try {
    co_await scripts.InvokeVoidAsync(std::string(HistoryBackFunction));
    stepped_back = true;
  } catch (const platform::ScriptException&) {
  } catch (const core::InvalidOperationException&) {
  } catch (const platform::OperationCanceledException&) {
  }
  if (!stepped_back) navigation.NavigateTo(fallback, true);
}

}  // namespace cantivale::app
