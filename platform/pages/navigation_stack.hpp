// The native page navigation of the app's first window: the page shown now,
// and modal pages pushed over it and popped again.
//
//   auto current = navigation->CurrentPage();  // null: no window shows a page
//   co_await navigation->PushModalAsync(page, true);
//   co_await navigation->PopModalAsync(true);
#pragma once

#include <memory>

#include "platform/async/task_fwd.hpp"
#include "platform/pages/native_page.hpp"

namespace cantivale::platform {

class INavigationStack {
 public:
  virtual ~INavigationStack() = default;
  // The top page of the app's first window, or null when there is none.
  virtual std::shared_ptr<NativePage> CurrentPage() const = 0;
  // Completes once the page is on screen (or was dismissed before it got there).
  virtual Task<void> PushModalAsync(std::shared_ptr<NativePage> page, bool animated) = 0;
  // Pops the top modal page; does nothing when there is none.
  virtual Task<void> PopModalAsync(bool animated) = 0;
};

}  // namespace cantivale::platform
