// Native page navigation for tests, a window that shows its pages at once:
// a push makes the page appear, a pop makes the top modal page disappear.
// It counts pushes and pops and can have no page at all.
//
//   auto navigation = std::make_shared<FakeNavigationStack>();
//   co_await navigation->PushModalAsync(page, true);   // page->OnAppearing() ran
//   navigation->Dismiss();                              // the system took the page away
#pragma once

#include <memory>
#include <vector>

#include "platform/pages/navigation_stack.hpp"

namespace cantivale::platform {

class FakeNavigationStack final : public INavigationStack {
 public:
  std::shared_ptr<NativePage> CurrentPage() const override;
  Task<void> PushModalAsync(std::shared_ptr<NativePage> page, bool animated) override;
  Task<void> PopModalAsync(bool animated) override;

  // The top modal page leaves without a pop by the app, as a system dismissal does.
  void Dismiss();
  // The system back action on the top modal page, closing it when the page leaves it to the system.
  void PressBack();

  // Null: the window shows no page.
  std::shared_ptr<NativePage> MainPage = std::make_shared<NativePage>();
  std::vector<std::shared_ptr<NativePage>> Modal;
  int Pushes = 0;
  int Pops = 0;
};

}  // namespace cantivale::platform
