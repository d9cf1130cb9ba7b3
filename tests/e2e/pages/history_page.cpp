/*
 * Lets a test block history steps and watch what a scripted back step does. A handler registered
 * after the first render reads the tick box's state at each location change, so ticking takes
 * effect without registering again. The button's task records its outcome as text, which is both
 * shown on the page and used to choose the fallback.
 */
#include "tests/e2e/pages/history_page.hpp"

#include <exception>
#include <stdexcept>

#include "platform/async/operation_canceled.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::e2e {

void HistoryPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("h1");
  b.Attribute("id", "history-title");
  b.Text("History page");
  b.CloseElement();

  b.OpenElement("label");
  b.OpenElement("input");
  b.Attribute("id", "block-back");
  b.Attribute("type", "checkbox");
  b.Attribute("checked", block_back_);
  // The box's state arrives as text, and anything but "true" counts as unticked.
  b.OnChange([](HistoryPage& self, const std::string& value) { self.block_back_ = value == "true"; });
  b.CloseElement();
  b.Text("Block back");
  b.CloseElement();

  b.OpenElement("p");
  b.Attribute("id", "blocked");
  b.Text(std::string(block_back_ ? "Blocking" : "Not blocking") + ", blocked: " + std::to_string(blocked_));
  b.CloseElement();

  b.OpenElement("button");
  b.Attribute("id", "script-back");
  b.OnClick(&HistoryPage::GoBackAsync);
  b.Text("Back");
  b.CloseElement();

  b.OpenElement("p");
  b.Attribute("id", "back-result");
  b.Text(back_result_);
  b.CloseElement();
}

void HistoryPage::OnAfterRender(bool first_render) {
  // Later renders stop here, so the page holds a single handler however often it renders.
  if (!first_render) return;
  auto navigation = Services().GetRequiredService<platform::NavigationManager>();
  // The lambda captures this, so the registration is kept in a field for Dispose to end with the
  // page.
  registration_ = navigation->RegisterLocationChangingHandler(
      [this](platform::LocationChangingContext& context) -> platform::Task<void> {
        // Intercepted navigations pass even while the box is ticked, and they are not counted.
        if (!context.IsNavigationIntercepted && block_back_) {
          context.PreventNavigation();
          ++blocked_;
          StateHasChanged();
        }
        co_return;
      });
}

platform::Task<void> HistoryPage::GoBackAsync() {
  auto scripts = Services().GetRequiredService<platform::IScriptRuntime>();
  // Only these two script errors become a result text; any other exception leaves the method
  // before the fallback below.
  try {
    co_await scripts->InvokeVoidAsync("cantivale.historyBack");
    back_result_ = "stepped back";
  } catch (const platform::ScriptException& failure) {
    back_result_ = std::string("script failed: ") + failure.what();
  } catch (const platform::ScriptNotReadyException&) {
    back_result_ = "no page";
  }
  // The text doubles as the success flag, so it must match the one set after the call word for
  // word.
  if (back_result_ != "stepped back") {
    Services().GetRequiredService<platform::NavigationManager>()->NavigateTo("/", true);
  }
}

}  // namespace cantivale::e2e
