/*
 * Ties one renderer, the navigation manager and the script runtime to whichever browser page holds
 * the window. Going out, a render pass is sent as edits between two versions, or as the whole page
 * after a connect or a resync. Coming in, Handle routes the parsed messages by type.
 * confirmed_version_ links the two directions: the page's confirmations raise it, and sending
 * stops when the renders run too far ahead of it.
 */
#include "host/browser_web_view.hpp"

#include <algorithm>
#include <iostream>
#include <type_traits>
#include <variant>

#include "host/browser_camera_permission.hpp"
#include "host/render_message.hpp"
#include "platform/async/spawn.hpp"
#include "platform/runtime/script_runtime.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::host {

// The window's handlers use members that are constructed after the window. That works because the
// window calls them only once a page has been connected, never while it is being constructed.
BrowserWebView::BrowserWebView(boost::asio::any_io_executor executor, std::string base_uri)
    : executor_(std::move(executor)),
      window_(BrowserWindow::Handlers{
          .Connected =
              [this] {
                // Needed here as well as on disconnecting: when a new page replaces an old one,
                // the window ignores the old socket's closing, so this is where the old page's
                // waiting calls fail.
                ForgetPage();
                window_.Send(NavigateMessage("/" + navigation_->ToBaseRelativePath(navigation_->Uri()), true));
                // Must come before the send. With version 80 and an old confirmed version of 10,
                // PageKeepsUp would drop the new page at once.
                if (renderer_ != nullptr) confirmed_version_ = renderer_->RenderVersion();
                SendCurrentRender();
              },
          .Disconnected =
              [this] {
                ForgetPage();
                // No page shows an older render now; the next one gets the current render.
                if (renderer_ != nullptr) renderer_->AcknowledgeRender(renderer_->RenderVersion());
              },
          .Message = [this](const PageMessage& message) { Handle(message); },
      }),
      scripts_(std::make_shared<BrowserScriptRuntime>(window_)),
      navigation_(std::make_shared<platform::InProcessNavigationManager>(executor_, base_uri, base_uri, *this)) {}

void BrowserWebView::AddServices(platform::ServiceCollection& services) {
  services.AddInstance<platform::NavigationManager>(navigation_);
  services.AddInstance<platform::IScriptRuntime>(scripts_);
  services.AddInstance<platform::AppWindow>(app_window_);
  services.AddInstance<platform::INavigationStack>(native_pages_);
  services.AddInstance<platform::ICameraPermission>(std::make_shared<BrowserCameraPermission>(scripts_));
}

void BrowserWebView::Show(platform::Renderer& renderer) {
  // Kept as a plain pointer, so the renderer must outlive its use here. Until Show is called, page
  // events are discarded and no render is sent.
  renderer_ = &renderer;
  // The page may still send an event for a handler that a newer render has replaced; the id has to
  // resolve until the page confirms the newer render.
  renderer.RetainReplacedHandlersUntilAcknowledged();
  renderer.SetRenderListener([this] { SendLastUpdate(); });
}

void BrowserWebView::ShowLocation(const std::string& uri, bool replace) {
  // The page gets a path from the root: an address that is items/7 below the base is sent as
  // /items/7.
  window_.Send(NavigateMessage("/" + navigation_->ToBaseRelativePath(uri), replace));
}

void BrowserWebView::SendCurrentRender() {
  if (PageKeepsUp()) window_.Send(RenderMessage(*renderer_));
}

void BrowserWebView::ForgetPage() {
  scripts_->FailWaitingCalls();
  native_pages_->PageChanged();
  page_changed_.Raise();
}

void BrowserWebView::SendLastUpdate() {
  if (!PageKeepsUp()) return;
  const auto version = renderer_->RenderVersion();
  window_.Send(EditsMessage(version, version - 1, renderer_->LastUpdate()));
}

bool BrowserWebView::PageKeepsUp() {
  if (renderer_ == nullptr || !window_.IsConnected()) return false;
  // With version 10 confirmed, renders up to 74 are still sent; version 75 drops the page.
  if (renderer_->RenderVersion() <= confirmed_version_ + MaxUnconfirmedRenders) return true;
  std::clog << "app-host: page connection dropped: it confirmed none of the last " << MaxUnconfirmedRenders
            << " renders\n";
  // Runs the Disconnected handler before it returns, so the waiting calls have failed and the
  // renders count as acknowledged by then.
  window_.Drop();
  return false;
}

void BrowserWebView::Handle(const PageMessage& message) {
  std::visit(
      [this](const auto& m) {
        using Message = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<Message, PageEvent>) {
          if (renderer_ != nullptr) {
            platform::Spawn(executor_, renderer_->DispatchEventAsync(m.HandlerId, m.EventName, m.Value));
          }
        } else if constexpr (std::is_same_v<Message, PageLocation>) {
          if (m.IsLinkClick) {
            // The lambda captures nothing on purpose: it is a temporary, and captures would be
            // gone when its coroutine resumes. Parameters live in the coroutine's own frame, so
            // the address outlasts the message.
            platform::Spawn(
                executor_,
                [](platform::InProcessNavigationManager& navigation, std::string address) -> platform::Task<void> {
                  co_await navigation.LinkClickedAsync(std::move(address));
                }(*navigation_, m.Address));
          } else {
            platform::Spawn(executor_, MoveInHistoryAsync(m.Address));
          }
        } else if constexpr (std::is_same_v<Message, PageReply>) {
          scripts_->Complete(m);
        } else if constexpr (std::is_same_v<Message, PageRendered>) {
          if (renderer_ != nullptr) renderer_->AcknowledgeRender(m.Version);
          // Never moves back: after 70, a confirmation of 68 leaves 70.
          confirmed_version_ = std::max(confirmed_version_, m.Version);
        } else if constexpr (std::is_same_v<Message, PageCapabilities>) {
          capture_reported_.Raise(m.CanCapturePhotos);
        } else if constexpr (std::is_same_v<Message, PageInterstitialClosed>) {
          interstitial_closed_.Raise();
        } else if constexpr (std::is_same_v<Message, PageNativeEvent>) {
          native_pages_->Handle(m);
        } else if constexpr (std::is_same_v<Message, PageResync>) {
          // Leaves confirmed_version_ alone, so the page still has to confirm this render.
          SendCurrentRender();
        } else {
          // Takes whatever message type is left over; a type newly added to PageMessage without
          // its own branch would raise Resumed.
          app_window_->Resumed.Raise();
        }
      },
      message);
}

platform::Task<void> BrowserWebView::MoveInHistoryAsync(std::string address) {
  const bool went = co_await navigation_->HistoryMovedAsync(std::move(address));
  // The browser has already made its step when it reports it, so a refused move has to be undone
  // in the page.
  if (!went) window_.Send(RestoreMessage());
}

}  // namespace cantivale::host
