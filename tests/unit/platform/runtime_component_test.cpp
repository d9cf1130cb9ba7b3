/*
 * Pins down when a component instance is kept, replaced or disposed, and in what order its
 * lifecycle methods run. Counters carry a private click count, so the text "label=count" shows
 * after each render which instance ended up where. Children are matched by key, by position or by
 * call site, and a shared log records disposals. The last two tests cover asynchronous
 * initialisation and work handed over from another thread, both of which need RunUntilIdle before
 * their effect can be read.
 */
#include <memory>
#include <string>
#include <thread>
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
struct CounterParameters {
  std::string Label = {};
  // Null in the tests that do not look at disposal, so Dispose checks it before writing.
  std::shared_ptr<std::vector<std::string>> Disposed = {};

  // The shared_ptr compares by address, so entries added to the log never make two parameter sets
  // differ.
  bool operator==(const CounterParameters&) const = default;
};

class Counter : public ComponentOf<CounterParameters> {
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

struct CounterListParameters {
  std::vector<std::string> Names = {};
  bool Keyed = true;
  // Compared by address: the test's log of disposed counters.
  std::shared_ptr<std::vector<std::string>> Disposed = {};

  bool operator==(const CounterListParameters&) const = default;
};

class CounterList : public ComponentOf<CounterListParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    for (const auto& name : Names) {
      if (Keyed) {
        // With a key the counter is matched by name, wherever it stands in the list. Names must
        // then be distinct to tell the children apart.
        b.Component<Counter>(name, {.Label = name, .Disposed = Disposed});
      } else {
        // Without a key every pass of the loop has the same call site, which leaves only the
        // position to match by.
        b.Component<Counter>({.Label = name, .Disposed = Disposed});
      }
    }
    b.CloseElement();
  }
};

std::vector<std::string> Texts(const TestRenderer& r) {
  std::vector<std::string> texts;
  // Elements come in document order, so the result shows placement as well as counts.
  for (const auto& button : r.FindAll("button.counter")) texts.push_back(button.TextContent());
  return texts;
}

TEST(Component, ParametersArePassedWholeAndStateSurvivesRerenders) {
  TestRenderer r;
  auto& list = r.Render<CounterList>({.Names = {"a"}});
  r.Click(r.Find("button.counter"));
  r.Click(r.Find("button.counter"));
  EXPECT_THAT(Texts(r), ElementsAre("a=2"));

  // This call updates the mounted root, so the same object must come back: "a" keeps its two
  // clicks and "b" starts at 0.
  auto& again = r.SetParametersAndRender<CounterList>({.Names = {"a", "b"}});
  EXPECT_EQ(&again, &list);
  EXPECT_THAT(Texts(r), ElementsAre("a=2", "b=0"));
}

TEST(Component, RemovedChildIsDisposedAndComesBackFresh) {
  TestRenderer r;
  auto disposed = std::make_shared<std::vector<std::string>>();
  r.Render<CounterList>({.Names = {"a", "b"}, .Disposed = disposed});
  // The click takes "b" to 1, so the "b=0" expected at the end proves a new instance and not the
  // old one shown again.
  r.Click(r.FindAll("button.counter")[1]);

  r.SetParametersAndRender<CounterList>({.Names = {"a"}, .Disposed = disposed});
  EXPECT_THAT(*disposed, ElementsAre("b"));
  r.SetParametersAndRender<CounterList>({.Names = {"a", "b"}, .Disposed = disposed});
  EXPECT_THAT(Texts(r), ElementsAre("a=0", "b=0"));
}

TEST(Component, KeyedChildrenKeepStateWhenReorderedUnkeyedKeepItByPosition) {
  for (bool keyed : {true, false}) {
    TestRenderer r;
    r.Render<CounterList>({.Names = {"a", "b", "c"}, .Keyed = keyed});
    // Only the first counter is clicked, giving a=1, b=0, c=0. After the reversal a keyed count
    // follows its name to the end (a=1), while an unkeyed count stays in first place and gets the
    // new label (c=1).
    r.Click(r.FindAll("button.counter")[0]);
    r.SetParametersAndRender<CounterList>({.Names = {"c", "b", "a"}, .Keyed = keyed});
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
struct TwoSitesParameters {
  bool ShowFirst = true;

  bool operator==(const TwoSitesParameters&) const = default;
};

class TwoSites : public ComponentOf<TwoSitesParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    if (ShowFirst) b.Component<Counter>({.Label = "first"});
    b.Component<Counter>({.Label = "second"});
  }
};

TEST(Component, ChildrenAreMatchedByTheirCallSite) {
  TestRenderer r;
  r.Render<TwoSites>();
  // Index 1 is the second counter. Its count must stay when it becomes the only child, and again
  // when "first" returns ahead of it.
  r.Click(r.FindAll("button.counter")[1]);
  r.SetParametersAndRender<TwoSites>({.ShowFirst = false});
  EXPECT_THAT(Texts(r), ElementsAre("second=1"));
  r.SetParametersAndRender<TwoSites>({.ShowFirst = true});
  EXPECT_THAT(Texts(r), ElementsAre("first=0", "second=1"));
}

// A helper that renders two counters; it takes its caller's site, so each
// call of it is a place of its own, and so is each counter inside it.
void CounterPair(RenderBuilder& b, const std::string& name, CallSite site = {}) {
  // Both calls pass on the same site and must still yield two places, as A1=0 beside A2=2 in the
  // test below requires.
  b.Component<Counter>({.Label = name + "1"}, site);
  b.Component<Counter>({.Label = name + "2"}, site);
}

class TwoCallers : public ComponentOf<TwoSitesParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    if (ShowFirst) CounterPair(b, "A");
    CounterPair(b, "B");
  }
};

TEST(Component, TwoCallersOfAHelperKeepTheirStateApart) {
  TestRenderer r;
  r.Render<TwoCallers>();
  // The clicks give 0, 2, 1, 0 across the four counters, so state that slipped from A to B would
  // show up as a wrong number.
  r.Click(r.FindAll("button.counter")[1]);
  r.Click(r.FindAll("button.counter")[1]);
  r.Click(r.FindAll("button.counter")[2]);
  EXPECT_THAT(Texts(r), ElementsAre("A1=0", "A2=2", "B1=1", "B2=0"));
  r.SetParametersAndRender<TwoCallers>({.ShowFirst = false});
  EXPECT_THAT(Texts(r), ElementsAre("B1=1", "B2=0")) << "the hidden caller's counts stay with it";
  r.SetParametersAndRender<TwoCallers>({.ShowFirst = true});
  // The A pair was removed while hidden and restarts at 0, though A2 had reached 2; B1 keeps its 1
  // throughout.
  EXPECT_THAT(Texts(r), ElementsAre("A1=0", "A2=0", "B1=1", "B2=0"));
}

TEST(Component, RendererDisposesTheWholeTreeWhenDestroyed) {
  // Created outside the inner scope so that the log can be read after the renderer is gone.
  auto disposed = std::make_shared<std::vector<std::string>>();
  {
    TestRenderer r;
    r.Render<CounterList>({.Names = {"a", "b"}, .Disposed = disposed});
  }
  EXPECT_THAT(*disposed, ElementsAre("a", "b"));
}

// Logs its lifecycle; OnInitializedAsync waits for Loaded.
struct LoaderParameters {
  // Must be set: the lifecycle methods write to it without a null check.
  std::shared_ptr<std::vector<std::string>> Log = {};

  bool operator==(const LoaderParameters&) const = default;
};

class Loader : public ComponentOf<LoaderParameters> {
 public:
  // Public so that the test decides when initialisation finishes.
  TaskCompletionSource<std::string> Loaded;

 protected:
  void OnInitialized() override { Log->push_back("init"); }
  Task<void> OnInitializedAsync() override {
    text_ = "loading";  // before the first await: shown by the first render
    // Suspends here until the test sets a result, which is when the first render takes place.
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
  // Would appear in the log as "render none" if a render came before OnInitializedAsync had
  // started.
  std::string text_ = "none";
};

TEST(Component, AsyncInitialisationRendersAtFirstSuspensionAndAgainWhenDone) {
  TestRenderer r;
  auto log = std::make_shared<std::vector<std::string>>();
  auto& loader = r.Render<Loader>({.Log = log});
  EXPECT_EQ(r.Find("p").TextContent(), "loading");

  loader.Loaded.SetResult("ready");
  // The rest of the coroutine and the second render need the loop to run.
  r.RunUntilIdle();
  EXPECT_EQ(r.Find("p").TextContent(), "ready");
  // OnParametersSet waits for the asynchronous initialisation, so the first render comes before
  // it. Code in Render cannot count on OnParametersSet having run.
  EXPECT_THAT(*log, ElementsAre("init", "render loading", "after first", "parameters", "render ready", "after"));
}

// Receives events from native code on another thread.
class NativeListener : public ComponentBase {
 public:
  void OnNativeEvent(std::thread::id* ran_on) {
    // The body is queued for the loop, so events_ is touched only there and needs no lock. The
    // caller has to keep ran_on alive until the loop has run. The render that follows comes from
    // InvokeAsync, as the body asks for none.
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
  // Joining first makes sure the work is queued before the loop is drained. RunUntilIdle runs on
  // the test's thread, which is why that id is expected.
  native.join();
  r.RunUntilIdle();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_EQ(r.Markup(), "1");
}

}  // namespace
}  // namespace cantivale::platform
