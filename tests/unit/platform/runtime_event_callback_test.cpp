#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "platform/async/completion_source.hpp"
#include "platform/async/spawn.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_container.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

struct PickerParameters {
  EventCallback<int> OnPick = {};
  EventCallback<> OnClose = {};

  bool operator==(const PickerParameters&) const = default;
};

class Picker : public ComponentOf<PickerParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "pick");
    b.OnClick([](Picker& self) -> Task<void> { co_await self.OnPick.InvokeAsync(7); });
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "close");
    b.OnClick(OnClose);
    b.CloseElement();
  }
};

struct PickerPageParameters {
  bool Throw = false;

  bool operator==(const PickerPageParameters&) const = default;
};

class PickerPage : public ComponentOf<PickerPageParameters> {
 public:
  TaskCompletionSource<void> Gate;
  EventCallback<int> Picked;  // the callback the page hands to its child, kept for a test

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("p");
    b.Text(status_);
    b.CloseElement();
    Picked = Callback(&PickerPage::PickAsync);
    b.Component<Picker>({.OnPick = Picked});
  }

 private:
  Task<void> PickAsync(int value) {
    if (Throw) throw std::runtime_error("pick failed");
    status_ = "busy " + std::to_string(value);
    co_await Gate.WaitAsync();
    status_ = "picked " + std::to_string(value);
  }

  std::string status_ = "idle";
};

TEST(EventCallback, AsyncHandlerRerendersItsOwnerAtFirstSuspensionAndWhenDone) {
  TestRenderer r;
  auto& page = r.Render<PickerPage>();
  r.Click(r.Find("button.pick"));
  EXPECT_EQ(r.Find("p").TextContent(), "busy 7");

  page.Gate.SetResult();
  r.RunUntilIdle();
  EXPECT_EQ(r.Find("p").TextContent(), "picked 7");
}

TEST(EventCallback, HandlerErrorReachesTheEventsCaller) {
  TestRenderer r;
  r.Render<PickerPage>({.Throw = true});
  EXPECT_THROW(r.Click(r.Find("button.pick")), std::runtime_error);
}

TEST(EventCallback, UnsetCallbackDoesNothingAndBindsNoElementHandler) {
  TestRenderer r;
  r.Render<Picker>();
  EXPECT_NO_THROW(r.Click(r.Find("button.pick")));
  EXPECT_TRUE(r.Find("button.close").Node().Events.empty());
  EXPECT_EQ(r.Markup().find("data-on-click", r.Markup().find("close")), std::string::npos);
}

TEST(EventCallback, HandlerOfAComponentThatIsGoneIsNotCalled) {
  TestRenderer r;
  auto& page = r.Render<PickerPage>();
  auto picked = page.Picked;
  r.Render<Picker>();  // a new root: the page is disposed and released
  EXPECT_NO_THROW(RunTask(r.Loop(), picked.InvokeAsync(1)));
  EXPECT_TRUE(picked.HasDelegate());
}

// A name field whose change handler is a member coroutine taking the value
// by reference, as screens write them.
class NameField : public ComponentBase {
 public:
  TaskCompletionSource<void> Gate;
  std::string Saved;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("input");
    b.OnChange(Callback(&NameField::SaveAsync));
    b.CloseElement();
  }

 private:
  Task<void> SaveAsync(const std::string& name) {
    co_await Gate.WaitAsync();
    Saved = name;
  }
};

TEST(EventCallback, ValueByReferenceOutlivesTheHandlersSuspension) {
  TestRenderer r;
  auto& field = r.Render<NameField>();
  r.Change(r.Find("input"), std::string(40, 'n'));  // long enough to live on the heap
  field.Gate.SetResult();
  r.RunUntilIdle();
  EXPECT_EQ(field.Saved, std::string(40, 'n'));
}

// Hands out a callback bound to itself and counts its calls.
class Tally : public ComponentBase {
 public:
  int Calls = 0;
  EventCallback<> Bump;

 protected:
  void Render(RenderBuilder&) override {
    Bump = Callback([](Tally& self) { ++self.Calls; });
  }
};

TEST(EventCallback, HandlerOfADisposedComponentIsNotCalledEvenWhileItLives) {
  TestRenderer r;
  auto& tally = r.Render<Tally>();
  auto still_referenced = tally.shared_from_this();  // as running work of the component would
  auto bump = tally.Bump;
  RunTask(r.Loop(), bump.InvokeAsync());
  r.Render<Picker>();  // a new root: the tally is disposed
  RunTask(r.Loop(), bump.InvokeAsync());
  EXPECT_EQ(tally.Calls, 1);
}

// A dialog: the backdrop dismisses, clicks inside the panel never reach it.
class Modal : public ComponentBase {
 public:
  int Dismissed = 0;
  int Confirmed = 0;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    b.Attribute("class", "backdrop");
    b.OnClick([](Modal& self) { ++self.Dismissed; });
    b.Text(std::to_string(Dismissed));
    b.OpenElement("div");
    b.Attribute("class", "panel");
    b.StopPropagation(EventKind::Click);
    b.OpenElement("button");
    b.OnClick([](Modal& self) { ++self.Confirmed; });
    b.CloseElement();
    b.CloseElement();
    b.CloseElement();
  }
};

TEST(EventCallback, ClickInsideAPanelThatStopsPropagationNeverReachesTheBackdrop) {
  TestRenderer r;
  auto& modal = r.Render<Modal>();
  r.Click(r.Find(".panel button"));
  EXPECT_EQ(modal.Confirmed, 1);
  EXPECT_EQ(modal.Dismissed, 0);
  EXPECT_THROW(r.Click(r.Find(".panel")), std::logic_error);  // nothing on its way up
  r.Click(r.Find(".backdrop"));
  EXPECT_EQ(modal.Dismissed, 1);
}

// The click handler id of the first element in the page whose tag starts with opening.
std::string ClickHandlerId(const Renderer& renderer, std::string_view opening = "<") {
  const auto html = renderer.ToHtml();
  const std::string attribute = "data-on-click=\"";
  auto start = html.find(attribute, html.find(opening)) + attribute.size();
  return html.substr(start, html.find('"', start) - start);
}

// Drives a Renderer directly, as the browser host does.
class RendererTest : public ::testing::Test {
 protected:
  void OnLoop(const std::function<void()>& work) {
    boost::asio::post(loop_, work);
    loop_.restart();
    loop_.run();
  }

  void PollUntilIdle() {
    loop_.restart();
    while (loop_.poll() > 0) {
    }
  }

  boost::asio::io_context loop_;
  ServiceProvider provider_ = ServiceCollection().Build();
  Renderer renderer_{loop_.get_executor(), provider_};
};

TEST_F(RendererTest, EventsReachOnlyLiveHandlersOfTheirOwnKind) {
  Modal* modal = nullptr;
  OnLoop([&] { modal = &renderer_.RenderRoot<Modal>(); });
  const auto confirm_id = ClickHandlerId(renderer_, "<button ");

  RunTask(loop_, renderer_.DispatchEventAsync(confirm_id, "change", "x"));
  RunTask(loop_, renderer_.DispatchEventAsync("999", "click", ""));
  RunTask(loop_, renderer_.DispatchEventAsync("not a number", "click", ""));
  EXPECT_EQ(modal->Confirmed, 0);

  RunTask(loop_, renderer_.DispatchEventAsync(confirm_id, "click", ""));
  loop_.restart();
  loop_.run();  // the button stays the same element after the re-render, and keeps its handler id
  EXPECT_EQ(modal->Confirmed, 1);
  RunTask(loop_, renderer_.DispatchEventAsync(confirm_id, "click", ""));
  EXPECT_EQ(modal->Confirmed, 2);
}

TEST_F(RendererTest, RenderRequestsAreBatchedIntoOnePassAndTheListenerHearsOfIt) {
  int notified = 0;
  renderer_.SetRenderListener([&] { ++notified; });
  Modal* modal = nullptr;
  OnLoop([&] { modal = &renderer_.RenderRoot<Modal>(); });
  EXPECT_EQ(notified, 1);

  const auto backdrop_id = ClickHandlerId(renderer_);
  OnLoop([&] {
    // Three handlers before the loop gets to the render: one pass.
    for (int i = 0; i < 3; ++i) Spawn(loop_.get_executor(), renderer_.DispatchEventAsync(backdrop_id, "click", ""));
  });
  EXPECT_EQ(modal->Dismissed, 3);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(renderer_.RenderVersion(), 2u);
}

// A handler that shows AtWait while it waits for the gate and AtEnd after.
struct WaitingParameters {
  std::string AtWait = {};
  std::string AtEnd = {};

  bool operator==(const WaitingParameters&) const = default;
};

class Waiting : public ComponentOf<WaitingParameters> {
 public:
  TaskCompletionSource<void> Gate;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.OnClick([](Waiting& self) -> Task<void> {
      self.text_ = self.AtWait;
      co_await self.Gate.WaitAsync();
      self.text_ = self.AtEnd;
    });
    b.Text(text_);
    b.CloseElement();
  }

 private:
  std::string text_ = "idle";
};

TEST_F(RendererTest, APassThatChangesNothingIsNoNewVersionAndReachesNoListener) {
  struct Case {
    const char* name;
    const char* at_wait;
    const char* at_end;
    std::uint64_t updates;
  };
  const Case cases[] = {
      {"shown at the wait, nothing more at the end", "busy", "busy", 1},
      {"nothing at the wait, shown at the end", "idle", "done", 1},
      {"shown at the wait and again at the end", "busy", "done", 2},
      {"nothing shown", "idle", "idle", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer renderer{loop_.get_executor(), provider_};
    std::vector<std::uint64_t> versions;
    renderer.SetRenderListener([&] { versions.push_back(renderer.RenderVersion()); });
    Waiting* waiting = nullptr;
    OnLoop([&] { waiting = &renderer.RenderRoot<Waiting>({.AtWait = c.at_wait, .AtEnd = c.at_end}); });
    const auto click_id = ClickHandlerId(renderer);

    // Polled: the waiting handler keeps the loop from running out of work.
    Spawn(loop_.get_executor(), renderer.DispatchEventAsync(click_id, "click", ""));
    PollUntilIdle();
    waiting->Gate.SetResult();
    PollUntilIdle();
    // Each update is the one after the last: a page applies them in a row.
    std::vector<std::uint64_t> expected(c.updates + 1);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(versions, expected);
  }
}

}  // namespace
}  // namespace cantivale::platform
