/*
 * Keeps at most one camera page over the main page and mirrors it to the shell as a numbered
 * layer. A push sends the layer and waits; the Shown event with the matching id ends that wait,
 * and so does a dismissal that comes first. Pops, unhandled back presses, hidden layers and lost
 * browser pages end in Dismiss, which does nothing when no page is open.
 */
#include "host/browser_native_pages.hpp"

#include "core/errors.hpp"
#include "host/native_page_message.hpp"

namespace cantivale::host {

std::shared_ptr<platform::NativePage> BrowserNativePages::CurrentPage() const {
  if (!window_.IsConnected()) return nullptr;
  if (modal_) return modal_;
  return main_page_;
}

platform::Task<void> BrowserNativePages::PushModalAsync(std::shared_ptr<platform::NativePage> page, bool animated) {
  auto camera_page = std::dynamic_pointer_cast<platform::CameraPage>(page);
  if (!camera_page) throw core::InvalidOperationException("The browser window shows only camera pages modally.");
  if (modal_) throw core::InvalidOperationException("A modal page is open already.");
  if (!window_.IsConnected()) throw core::InvalidOperationException("No browser page is connected to show the page.");
  modal_ = std::move(camera_page);
  // If layer 1 is closed and another page pushed as layer 2, a click still on its way from layer 1
  // no longer matches and is ignored.
  ++layer_id_;
  shown_ = false;
  Watch(*modal_);
  platform::TaskCompletionSource<void> done;
  // Handle and Dismiss complete the push through the member; Dismiss then resets it, while this
  // coroutine keeps its own local to wait on.
  push_done_ = done;
  Send(animated);
  co_await done.WaitAsync();
}

platform::Task<void> BrowserNativePages::PopModalAsync(bool animated) {
  // Does not wait for the shell to take the layer away.
  Dismiss(true, animated);
  co_return;
}

void BrowserNativePages::Handle(const PageNativeEvent& event) {
  // Events of a layer closed meanwhile are late and change nothing.
  if (!modal_ || event.LayerId != layer_id_) return;
  // Keeps the page alive when a click handler closes it and so empties modal_.
  const auto page = modal_;
  switch (event.What) {
    case PageNativeEvent::Kind::Shown:
      if (shown_) return;
      shown_ = true;
      page->OnAppearing();
      push_done_->TrySetResult();
      return;
    case PageNativeEvent::Kind::Click:
      // The index comes from the browser: with two buttons, 0 and 1 raise a click and 2 is
      // ignored.
      if (event.Button < page->Buttons.size()) page->Buttons[event.Button]->Clicked.Raise();
      return;
    case PageNativeEvent::Kind::Back:
      if (!page->OnBackButtonPressed()) Dismiss(true);
      return;
    case PageNativeEvent::Kind::Hidden:
      Dismiss(true);
      return;
    case PageNativeEvent::Kind::Torch:
      page->Camera->SetTorchAvailable(event.Available);
      return;
  }
}

std::shared_ptr<platform::CameraPage> BrowserNativePages::ScanningPage() const {
  if (!modal_ || !shown_ || !modal_->Camera->IsCameraOn() || modal_->Camera->IsScanningPaused()) return nullptr;
  return modal_;
}

void BrowserNativePages::Send(bool animated) const {
  window_.Send(NativePageMessage(layer_id_, modal_.get(), animated));
}

void BrowserNativePages::Watch(platform::CameraPage& page) {
  auto resend = [this] { Send(false); };
  auto watch = [&](platform::EventSource<>& changed) {
    const auto id = changed.Subscribe(resend);
    // Holds a plain reference into the page, so the undo must run while the page lives; Dismiss
    // owns the page while it runs them.
    unwatch_.push_back([&changed, id] { changed.Unsubscribe(id); });
  };
  watch(page.Camera->Changed);
  for (const auto& button : page.Buttons) watch(button->Changed);
}

void BrowserNativePages::Dismiss(bool close_layer, bool animated) {
  if (!modal_) return;
  // Empties modal_ first, so a second Dismiss from within OnDisappearing returns at once.
  const auto page = std::move(modal_);
  for (const auto& unwatch : unwatch_) unwatch();
  unwatch_.clear();
  if (close_layer) window_.Send(NativePageMessage(layer_id_, nullptr, animated));
  page->OnDisappearing();
  push_done_->TrySetResult();
  push_done_.reset();
}

}  // namespace cantivale::host
