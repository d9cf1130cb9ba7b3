#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/async/completion_source.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

using ::testing::ElementsAre;

// A child with private view state (its click count) and a parameter.
class Counter : public ComponentBase {
 public:
  std::string Label;
  std::shared_ptr<std::vector<std::string>> Disposed;
  static constexpr auto Parameters() { return std::tuple(&Counter::Label, &Counter::Disposed); }

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "counter");
    b.OnClick([](Counter& self) { ++self.count_; });
    b.Text(Label + "=" + std::to_string(count_));
    b.CloseElement();
  }
  void Dispose() override {
    if (Disposed) Disposed->push_back(Label);
  }

 private:
  int count_ = 0;
};

class CounterList : public ComponentBase {
 public:
  std::vector<std::string> Names;
  bool Keyed = true;
  std::shared_ptr<std::vector<std::string>> Disposed = std::make_shared<std::vector<std::string>>();
  static constexpr auto Parameters() {
    return std::tuple(&CounterList::Names, &CounterList::Keyed, &CounterList::Disposed);
  }

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    for (const auto& name : Names) {
      auto configure = [&](Counter& c) {
        c.Label = name;
        c.Disposed = Disposed;
      };
      if (Keyed) {
        b.Component<Counter>(name, configure);
      } else {
        b.Component<Counter>(configure);
      }
    }
    b.CloseElement();
  }
};

std::vector<std::string> Texts(const TestRenderer& r) {
  std::vector<std::string> texts;
  for (const auto& button : r.FindAll("button.counter")) texts.push_back(button.TextContent());
  return texts;
}

TEST(Component, ParametersAreSetByNameAndStateSurvivesRerenders) {
  TestRenderer r;
  auto& list = r.Render<CounterList>([](CounterList& l) { l.Names = {"a"}; });
  r.Click(r.Find("button.counter"));
  r.Click(r.Find("button.counter"));
  EXPECT_THAT(Texts(r), ElementsAre("a=2"));

  auto& again = r.SetParametersAndRender<CounterList>([](CounterList& l) { l.Names = {"a", "b"}; });
  EXPECT_EQ(&again, &list);
  EXPECT_THAT(Texts(r), ElementsAre("a=2", "b=0"));
}

TEST(Component, RemovedChildIsDisposedAndComesBackFresh) {
  TestRenderer r;
  auto& list = r.Render<CounterList>([](CounterList& l) { l.Names = {"a", "b"}; });
  r.Click(r.FindAll("button.counter")[1]);

  r.SetParametersAndRender<CounterList>([](CounterList& l) { l.Names = {"a"}; });
  EXPECT_THAT(*list.Disposed, ElementsAre("b"));
  r.SetParametersAndRender<CounterList>([](CounterList& l) { l.Names = {"a", "b"}; });
  EXPECT_THAT(Texts(r), ElementsAre("a=0", "b=0"));
}

TEST(Component, KeyedChildrenKeepStateWhenReorderedUnkeyedKeepItByPosition) {
  for (bool keyed : {true, false}) {
    TestRenderer r;
    r.Render<CounterList>([&](CounterList& l) {
      l.Names = {"a", "b", "c"};
      l.Keyed = keyed;
    });
    r.Click(r.FindAll("button.counter")[0]);
    r.SetParametersAndRender<CounterList>([](CounterList& l) { l.Names = {"c", "b", "a"}; });
    if (keyed) {
      EXPECT_THAT(Texts(r), ElementsAre("c=0", "b=0", "a=1"));
    } else {
      EXPECT_THAT(Texts(r), ElementsAre("c=1", "b=0", "a=0"));
    }
  }
}

// Two call sites of one type, the first one conditional: each child is
// matched by the line that renders it, so hiding the first never hands its
// state to the second.
class TwoSites : public ComponentBase {
 public:
  bool ShowFirst = true;
  static constexpr auto Parameters() { return std::tuple(&TwoSites::ShowFirst); }

 protected:
  void Render(RenderBuilder& b) override {
    if (ShowFirst) b.Component<Counter>([](Counter& c) { c.Label = "first"; });
    b.Component<Counter>([](Counter& c) { c.Label = "second"; });
  }
};

TEST(Component, ChildrenAreMatchedByTheirCallSite) {
  TestRenderer r;
  r.Render<TwoSites>();
  r.Click(r.FindAll("button.counter")[1]);
  r.SetParametersAndRender<TwoSites>([](TwoSites& t) { t.ShowFirst = false; });
  EXPECT_THAT(Texts(r), ElementsAre("second=1"));
  r.SetParametersAndRender<TwoSites>([](TwoSites& t) { t.ShowFirst = true; });
  EXPECT_THAT(Texts(r), ElementsAre("first=0", "second=1"));
}

TEST(Component, RendererDisposesTheWholeTreeWhenDestroyed) {
  auto disposed = std::make_shared<std::vector<std::string>>();
  {
    TestRenderer r;
    r.Render<CounterList>([&](CounterList& l) {
      l.Names = {"a", "b"};
      l.Disposed = disposed;
    });
  }
  EXPECT_THAT(*disposed, ElementsAre("a", "b"));
}

// Logs its lifecycle; OnInitializedAsync waits for Loaded.
class Loader : public ComponentBase {
 public:
  std::shared_ptr<std::vector<std::string>> Log;
  TaskCompletionSource<std::string> Loaded;
  static constexpr auto Parameters() { return std::tuple(&Loader::Log); }

 protected:
  void OnInitialized() override { Log->push_back("init"); }
  Task<void> OnInitializedAsync() override {
    text_ = "loading";  // before the first await: shown by the first render
    auto value = co_await Loaded.WaitAsync();
    text_ = value;
  }
  void OnParametersSet() override { Log->push_back("parameters"); }
  void Render(RenderBuilder& b) override {
    Log->push_back("render " + text_);
    b.OpenElement("p");
    b.Text(text_);
    b.CloseElement();
  }
  void OnAfterRender(bool first_render) override { Log->push_back(first_render ? "after first" : "after"); }

 private:
  std::string text_ = "none";
};

TEST(Component, AsyncInitialisationRendersAtFirstSuspensionAndAgainWhenDone) {
  TestRenderer r;
  auto log = std::make_shared<std::vector<std::string>>();
  auto& loader = r.Render<Loader>([&](Loader& l) { l.Log = log; });
  EXPECT_EQ(r.Find("p").TextContent(), "loading");

  loader.Loaded.SetResult("ready");
  r.RunUntilIdle();
  EXPECT_EQ(r.Find("p").TextContent(), "ready");
  EXPECT_THAT(*log, ElementsAre("init", "render loading", "after first", "parameters", "render ready", "after"));
}

// Receives events from native code on another thread.
class NativeListener : public ComponentBase {
 public:
  static constexpr auto Parameters() { return std::tuple(); }
  void OnNativeEvent(std::thread::id* ran_on) {
    InvokeAsync([this, ran_on]() -> Task<void> {
      *ran_on = std::this_thread::get_id();
      ++events_;
      co_return;
    });
  }

 protected:
  void Render(RenderBuilder& b) override { b.Text(std::to_string(events_)); }

 private:
  int events_ = 0;
};

TEST(Component, InvokeAsyncFromAnotherThreadRunsOnTheLoopThenRerenders) {
  TestRenderer r;
  auto& listener = r.Render<NativeListener>();
  std::thread::id ran_on;
  std::thread native([&] { listener.OnNativeEvent(&ran_on); });
  native.join();
  r.RunUntilIdle();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_EQ(r.Markup(), "1");
}

}  // namespace
}  // namespace cantivale::platform
