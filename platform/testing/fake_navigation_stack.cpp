/*
 * Keeps the modal pages in a vector whose back is the top page, and runs the appearing and
 * disappearing hooks within the call that changes the stack.
 */
#include "platform/testing/fake_navigation_stack.hpp"

#include "platform/async/task.hpp"

namespace cantivale::platform {

std::shared_ptr<NativePage> FakeNavigationStack::CurrentPage() const {
  if (!MainPage) return nullptr;
  return Modal.empty() ? MainPage : Modal.back();
}

Task<void> FakeNavigationStack::PushModalAsync(std::shared_ptr<NativePage> page, bool /*animated*/) {
  ++Pushes;
  Modal.push_back(page);
  page->OnAppearing();
  co_return;
}

Task<void> FakeNavigationStack::PopModalAsync(bool /*animated*/) {
  ++Pops;
  Dismiss();
  co_return;
}

void FakeNavigationStack::Dismiss() {
  if (Modal.empty()) return;
  // This copy keeps the page alive after pop_back, so its hook runs when the stack no longer holds
  // it.
  auto page = Modal.back();
  Modal.pop_back();
  page->OnDisappearing();
}

void FakeNavigationStack::PressBack() {
  if (!Modal.empty() && !Modal.back()->OnBackButtonPressed()) Dismiss();
}

}  // namespace cantivale::platform
