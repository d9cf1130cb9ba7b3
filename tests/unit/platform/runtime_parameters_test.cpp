/*
 * Checks when a child component renders again along with its host, and when two callbacks count as
 * equal. Host builds new TagParameters on each of its renders, and Tag renders again only if they
 * differ from the last ones or its own state changed. The tests therefore turn one knob, click the
 * host's button and read the child's render count and text. The last test checks that a handler
 * does not resume after its component is disposed.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/async/task.hpp"
#include "platform/runtime/live_ref.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform {
namespace {

// A child that shows its parameters and counts its own clicks and renders.
struct TagParameters {
  std::string Text = {};
  std::optional<std::string> Warning = {};
  // Shows what the host changes in place: renders with every render of the host.
  LiveRef<std::string> Note = {};
  EventCallback<> OnPick = {};
  RenderFragment Extra = {};

  // Compares member by member, so each field type's own equality decides what counts as a change.
  // A field added here also takes part in deciding whether the child renders.
  bool operator==(const TagParameters&) const = default;
};

class Tag : public ComponentOf<TagParameters> {
 public:
  int Renders() const { return renders_; }

 protected:
  void Render(RenderBuilder& b) override {
    // Counted here because the text alone cannot tell kept output from output rendered again with
    // the same result.
    ++renders_;
    b.OpenElement("p");
    b.Text(Text);
    if (Warning) b.Text(" " + *Warning);
    if (Note) b.Text(" " + *Note);
    b.Fragment(Extra);
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "own");
    b.OnClick([](Tag& self) { ++self.clicks_; });
    b.Text(std::to_string(clicks_));
    b.CloseElement();
  }

 private:
  int renders_ = 0;
  int clicks_ = 0;
};

// What the host hands its child on the next render; a click on "button.host"
// renders the host again.
struct Knobs {
  std::string text = "a";
  bool warn = false;
  std::shared_ptr<std::string> note;
  bool other_method = false;
  int fragment_value = 1;
  bool authored = false;
};

class Host : public ComponentBase {
 public:
  Knobs Next;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "host");
    b.OnClick([](Host& self) { ++self.host_clicks_; });
    b.CloseElement();
    // Built from scratch on every render: when warn is off, Warning is empty rather than still
    // "late" from an earlier render.
    TagParameters next{.Text = Next.text,
                       .Note = Next.note,
                       .OnPick = Next.other_method ? Callback(&Host::Leave) : Callback(&Host::Stay)};
    if (Next.warn) next.Warning = "late";
    if (Next.authored) {
      // This content reads host_clicks_ when it is drawn, so no captured value could show that it
      // changed; the child renders with every render of the host.
      next.Extra = Content([](RenderBuilder& c, Host& self) { c.Text(" " + std::to_string(self.host_clicks_)); });
    } else {
      // The value is passed beside the function, not captured, so that fragments can be compared:
      // 1 against 1 is no change, 1 against 2 is.
      next.Extra = RenderFragment([](RenderBuilder& c, int value) { c.Text(" #" + std::to_string(value)); },
                                  Next.fragment_value);
    }
    b.Component<Tag>(std::move(next));
  }

 private:
  void Stay() {}
  void Leave() {}

  int host_clicks_ = 0;
};

class ParametersTest : public testing::Test {
 protected:
  TestRenderer r;
  // Initialised after r, since members are built in order of declaration.
  Host& host = r.Render<Host>();

  // Renders the host again with the knobs changed by change.
  template <class Change>
  void RenderHostWith(Change change) {
    // Changing Next renders nothing by itself; the click makes the host render and read it.
    change(host.Next);
    r.Click(r.Find("button.host"));
  }
  std::string Shown() const { return r.Find("p").TextContent(); }
  const Tag& Child() const { return r.FindComponent<Tag>(); }
};

TEST_F(ParametersTest, AParameterLeftUnsetHasItsDefaultNotAnEarlierValue) {
  RenderHostWith([](Knobs& k) { k.warn = true; });
  EXPECT_EQ(Shown(), "a late #1");
  RenderHostWith([](Knobs& k) { k.warn = false; });
  EXPECT_EQ(Shown(), "a #1");
}

TEST_F(ParametersTest, AChildWhoseParametersKeptTheirValuesKeepsItsOutputWithoutRendering) {
  ASSERT_EQ(Child().Renders(), 1);
  RenderHostWith([](Knobs&) {});
  RenderHostWith([](Knobs&) {});
  EXPECT_EQ(Child().Renders(), 1);
  EXPECT_EQ(Shown(), "a #1");
  // This click changes only clicks_ inside the child, with its parameters untouched, and brings
  // the count from 1 to 2.
  r.Click(r.Find("button.own"));
  EXPECT_EQ(Child().Renders(), 2) << "its own state still renders it";
  EXPECT_EQ(r.Find("button.own").TextContent(), "1");
}

TEST_F(ParametersTest, EachKindOfChangeRendersTheChildAgain) {
  auto note = std::make_shared<std::string>("n");
  struct Case {
    const char* what;
    void (*change)(Knobs&, const std::shared_ptr<std::string>&);
    const char* shown;
  };
  // The cases share one host and build on each other, so their order matters: "b" and 2 persist
  // from the first two. Each case is one host click, which is why the authored content shows 6 in
  // the sixth case and 7 in the seventh.
  const Case cases[] = {
      {"a value", [](Knobs& k, const auto&) { k.text = "b"; }, "b #1"},
      {"a value copied into content", [](Knobs& k, const auto&) { k.fragment_value = 2; }, "b #2"},
      {"a callback to another method", [](Knobs& k, const auto&) { k.other_method = true; }, "b #2"},
      {"a live reference to a new object", [](Knobs& k, const auto& n) { k.note = n; }, "b n #2"},
      {"what a live reference shows, at the same address", [](Knobs&, const auto& n) { *n = "m"; }, "b m #2"},
      {"content that reads its author", [](Knobs& k, const auto&) { k.authored = true; }, "b m 6"},
      {"nothing, for content that reads its author", [](Knobs&, const auto&) {}, "b m 7"},
  };
  // Raised by one per case, so a missing render and a superfluous one both fail.
  int renders = Child().Renders();
  for (const auto& c : cases) {
    RenderHostWith([&](Knobs& k) { c.change(k, note); });
    EXPECT_EQ(Child().Renders(), ++renders) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

class Owner : public ComponentBase {
 public:
  void Pick(int) {}
  void Drop(int) {}
  // Forwards to Callback on this component, so a test can build callbacks bound to it from
  // outside.
  template <class... A>
  auto Make(A&&... a) {
    return Callback(std::forward<A>(a)...);
  }

 protected:
  void Render(RenderBuilder&) override {}
};

TEST(CallbackEquality, SameFunctionOnTheSameComponentWithEqualValues) {
  TestRenderer r;
  auto& a = r.Render<Owner>();
  EventCallback<> pick_one = a.Make(&Owner::Pick, 1);
  // Kept in a variable because each lambda expression has its own type; only the same one passed
  // twice can compare equal below.
  auto lambda = [](Owner&, int) {};
  struct Case {
    const char* what;
    EventCallback<> other;
    bool equal;
  };
  const Case cases[] = {
      {"the same method and value", a.Make(&Owner::Pick, 1), true},
      {"another value", a.Make(&Owner::Pick, 2), false},
      {"another method", a.Make(&Owner::Drop, 1), false},
      {"a lambda", a.Make(lambda, 1), false},
      {"a copy", pick_one, true},
      {"an unset callback", EventCallback<>(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(pick_one == c.other, c.equal) << c.what;
  EXPECT_EQ(a.Make(lambda, 3), a.Make(lambda, 3));
  EventCallback<> loose = TestCallback([] {});
  // A callback made from a bare function equals its own copies, but not one made from a separate
  // lambda, even if both do nothing.
  EXPECT_EQ(loose, EventCallback<>(loose));
  EXPECT_NE(loose, TestCallback<>([] {}));
}

// A page whose handler waits, then writes; the test disposes it meanwhile.
struct WaitingParameters {
  std::shared_ptr<int> Written = {};

  bool operator==(const WaitingParameters&) const = default;
};

class Waiting : public ComponentOf<WaitingParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.OnClick([](Waiting& self) -> Task<void> {
      co_await self.Services().GetRequiredService<IClock>()->DelayAsync(std::chrono::seconds(1));
      // Written is shared with the test, which can thus still read the number after the component
      // is gone.
      ++*self.Written;
    });
    b.CloseElement();
  }
};

TEST(ComponentLifetime, CodeAfterAWaitDoesNotRunOnceTheComponentIsDisposed) {
  for (bool disposed : {false, true}) {
    TestRenderer r;
    auto written = std::make_shared<int>(0);
    r.Render<Waiting>({.Written = written});
    r.Click(r.Find("button"));
    // Rendering another root disposes Waiting while its delay is pending. Advancing the clock must
    // then leave the number at 0, against 1 for a live component.
    if (disposed) r.Render<Owner>();
    r.Clock().Advance(std::chrono::seconds(1));
    r.RunUntilIdle();
    EXPECT_EQ(*written, disposed ? 0 : 1) << (disposed ? "disposed" : "live");
  }
}

}  // namespace
}  // namespace cantivale::platform
