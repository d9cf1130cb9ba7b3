/*
 * Checks the edits that the renderer derives from two successive renders. Scene draws whatever
 * function the test supplies, so a case is a pair of drawings with the attribute and children
 * edits expected between them. A children edit mixes markup for new content with ids of elements
 * the page already has, so moved elements are not sent again. Further tests cover the first
 * render, a child rendering alone and handler ids that outlast a render. Renders are posted to the
 * loop and run there.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/testing/test_callback.hpp"

namespace cantivale::platform {
namespace {

using Draw = std::function<void(RenderBuilder&)>;

// Renders whatever the test draws.
struct SceneParameters {
  Draw Drawing = {};

  // A drawing is a function: it never equals another.
  bool operator==(const SceneParameters&) const { return false; }
};

class Scene : public ComponentOf<SceneParameters> {
 protected:
  void Render(RenderBuilder& b) override { Drawing(b); }
};

// A child component whose output the test changes without its parent rendering.
struct LabelParameters {
  std::string Text = {};

  bool operator==(const LabelParameters&) const = default;
};

class Label : public ComponentOf<LabelParameters> {
 public:
  void Show(std::string text) {
    // Writes over the parameter directly, so the label changes although its parent passed nothing
    // new; StateHasChanged then asks for the render.
    Text = std::move(text);
    StateHasChanged();
  }

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("b");
    b.Text(Text);
    b.CloseElement();
  }
};

void Item(RenderBuilder& b, std::string key, std::string text = {}) {
  b.OpenElement("li");
  // An empty key stands for an unkeyed row, which is then matched by tag and position instead.
  if (!key.empty()) b.SetKey(std::move(key));
  b.Text(text);
  b.CloseElement();
}

void List(RenderBuilder& b, const std::vector<std::string>& keys) {
  b.OpenElement("ul");
  for (const auto& key : keys) Item(b, key);
  b.CloseElement();
}

// Draws labels for each key, inside the first or the second of two divs,
// from one call site whatever the keys, as one line of a Render would.
Draw Labels(std::vector<std::string> keys, bool second) {
  return [keys, second](RenderBuilder& b) {
    for (int i = 0; i < 2; ++i) {
      b.OpenElement("div");
      // Draws the labels in the first div when second is false and in the last when it is true;
      // both divs exist either way. With two labels in the first div the ids are 1 for it, 2 and 3
      // for the labels and 4 for the other div. Moving the labels empties 1 and fills 4 with new
      // elements 5 and 6, while swapping them in place only lists 3 before 2.
      if ((i == 1) == second) {
        for (const auto& key : keys) b.Component<Label>(key, {.Text = key});
      }
      b.CloseElement();
    }
  };
}

void RenderOnLoop(boost::asio::io_context& loop, Renderer& renderer, const Draw& draw) {
  // Capturing by reference works because run finishes the posted render before this function
  // returns.
  boost::asio::post(loop, [&] { renderer.RenderRoot<Scene>({.Drawing = draw}); });
  loop.restart();
  loop.run();
}

class RenderDiffTest : public testing::Test {
 protected:
  void Render(const Draw& draw) { RenderOnLoop(loop_, renderer_, draw); }

  const RenderUpdate& Update() const { return renderer_.LastUpdate(); }

  // The renderer takes the loop's executor and the services, so both must be declared before it.
  boost::asio::io_context loop_;
  ServiceProvider services_ = ServiceCollection().Build();
  Renderer renderer_{loop_.get_executor(), services_};
};

// Element ids are given in document order: the first render's elements are 1, 2, ...
struct DiffCase {
  const char* name;
  Draw before;
  Draw after;
  // Each edit is element id, name and new value: no value removes the attribute, and an empty
  // string sets a flag.
  std::vector<AttributeEdit> attributes;
  // Each edit is a parent's id and its complete new list of children, in order. Id 0 is the page's
  // root, and an empty list leaves the parent without children.
  std::vector<ChildrenEdit> children;
};

TEST_F(RenderDiffTest, EditsTakeThePageFromTheShownTreeToTheNewOne) {
  const std::vector<DiffCase> cases = {
      {"nothing changed",
       [](auto& b) {
         List(b, {"a", "b"});
       },
       [](auto& b) {
         List(b, {"a", "b"});
       },
       {},
       {}},
      {"attribute changed, added and removed",
       [](auto& b) {
         b.OpenElement("p");
         b.Attribute("class", "on");
         b.Attribute("title", "t");
         b.CloseElement();
       },
       [](auto& b) {
         b.OpenElement("p");
         b.Attribute("class", "off");
         b.Attribute("hidden", true);
         b.CloseElement();
       },
       {{1, "class", "off"}, {1, "hidden", ""}, {1, "title", std::nullopt}},
       {}},
      {"flags set and cleared",
       [](auto& b) {
         b.OpenElement("p");
         b.StopPropagation(EventKind::Click);
         b.CloseElement();
       },
       [](auto& b) {
         b.OpenElement("p");
         b.PreventDefault(EventKind::Input);
         b.CloseElement();
       },
       {{1, "data-stop-click", std::nullopt}, {1, "data-prevent-input", ""}},
       {}},
      {"text changed",
       [](auto& b) { Item(b, "", "old"); },
       [](auto& b) { Item(b, "", "new <b>"); },
       {},
       {{1, {"new &lt;b&gt;"}}}},
      {"keyed row inserted at the front",
       [](auto& b) {
         List(b, {"a", "b"});
       },
       [](auto& b) {
         // The list is 1 and rows a and b are 2 and 3, so c becomes 4: the edit sends its markup
         // first and then names 2 and 3.
         List(b, {"c", "a", "b"});
       },
       {},
       {{1, {"<li data-key=\"c\" data-n=\"4\"></li>", std::uint64_t{2}, std::uint64_t{3}}}}},
      {"keyed row removed from the middle",
       [](auto& b) {
         List(b, {"a", "b", "c"});
       },
       [](auto& b) {
         // Removal has no edit of its own; row b, id 3, is simply absent from the new list.
         List(b, {"a", "c"});
       },
       {},
       {{1, {std::uint64_t{2}, std::uint64_t{4}}}}},
      {"keyed rows reordered",
       [](auto& b) {
         List(b, {"a", "b", "c"});
       },
       [](auto& b) {
         List(b, {"c", "a", "b"});
       },
       {},
       {{1, {std::uint64_t{4}, std::uint64_t{2}, std::uint64_t{3}}}}},
      {"a key that changes makes a new element",
       [](auto& b) { List(b, {"a"}); },
       [](auto& b) { List(b, {"z"}); },
       {},
       {{1, {"<li data-key=\"z\" data-n=\"3\"></li>"}}}},
      {"unkeyed rows of one tag match from the ends",
       [](auto& b) {
         List(b, {"", ""});
       },
       [](auto& b) {
         // The two old rows, 2 and 3, match the last two of the three new ones. The paragraph and
         // the first row are therefore new, get 4 and 5, and travel as one piece of markup because
         // they are neighbours.
         b.OpenElement("ul");
         b.OpenElement("p");
         b.CloseElement();
         Item(b, "");
         Item(b, "");
         Item(b, "");
         b.CloseElement();
       },
       {},
       {{1, {"<p data-n=\"4\"></p><li data-n=\"5\"></li>", std::uint64_t{2}, std::uint64_t{3}}}}},
      {"another tag is a new element at the page's root",
       [](auto& b) { Item(b, "", "x"); },
       [](auto& b) {
         // An element cannot change its tag, so the root's list is sent with a new element 2,
         // although the text is the same.
         b.OpenElement("p");
         b.Text("x");
         b.CloseElement();
       },
       {},
       {{0, {"<p data-n=\"2\">x</p>"}}}},
      {"child components moved to another element are sent again",
       Labels({"a", "b"}, false),
       Labels({"a", "b"}, true),
       {},
       {{1, {}}, {4, {"<b data-n=\"5\">a</b><b data-n=\"6\">b</b>"}}}},
      {"child components reordered in place keep their elements",
       Labels({"a", "b"}, false),
       Labels({"b", "a"}, false),
       {},
       {{1, {std::uint64_t{3}, std::uint64_t{2}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new renderer for each case makes the ids start at 1 again, as the expected edits assume.
    Renderer renderer{loop_.get_executor(), services_};
    RenderOnLoop(loop_, renderer, c.before);
    const auto shown = renderer.RenderVersion();
    RenderOnLoop(loop_, renderer, c.after);
    // A pass that changes nothing is no new version, and has no edits to send.
    const RenderUpdate none;
    const auto& update = renderer.RenderVersion() == shown ? none : renderer.LastUpdate();
    // The version must stay the same exactly when the case expects no edits of either kind.
    EXPECT_EQ(renderer.RenderVersion() == shown, c.attributes.empty() && c.children.empty());
    EXPECT_EQ(update.Attributes, c.attributes);
    EXPECT_EQ(update.Children, c.children);
  }
}

TEST_F(RenderDiffTest, TheFirstRenderFillsThePageRootAndTheHtmlCarriesTheIds) {
  Render([](auto& b) { List(b, {"a"}); });
  EXPECT_EQ(Update().Children,
            (std::vector<ChildrenEdit>{{0, {"<ul data-n=\"1\"><li data-key=\"a\" data-n=\"2\"></li></ul>"}}}));
  EXPECT_EQ(renderer_.ToHtml(), "<ul data-n=\"1\"><li data-key=\"a\" data-n=\"2\"></li></ul>");
}

TEST_F(RenderDiffTest, AComponentThatRendersAloneIsDiffedWithoutItsParent) {
  // The paragraph is 1 and the labels' elements are 2 and 3, so a change to the first label must
  // show up as an edit of 2.
  Render([&](RenderBuilder& b) {
    b.OpenElement("p");
    b.Component<Label>("a", {.Text = "a"});
    b.Component<Label>("b", {.Text = "b"});
    b.CloseElement();
  });
  const auto& paragraph = std::get<ElementNode>(renderer_.Root()->RenderedNodes().front().Content);
  const auto* shown = std::get<ComponentNode>(paragraph.Children.front().Content).Instance;
  // The rendered tree gives out const instances only, but Show has to change the label.
  auto* first = const_cast<Label*>(dynamic_cast<const Label*>(shown));
  // Posted so that the change and the render it asks for run on the loop.
  boost::asio::post(loop_, [&] { first->Show("changed"); });
  loop_.restart();
  loop_.run();
  EXPECT_TRUE(Update().Attributes.empty());
  EXPECT_EQ(Update().Children, (std::vector<ChildrenEdit>{{2, {"changed"}}}));
}

TEST_F(RenderDiffTest, AKeptElementKeepsItsHandlerIdsAndTheOldIdReachesTheNewHandler) {
  int clicks = 0;
  int round = 0;
  auto draw = [&](RenderBuilder& b) {
    b.OpenElement("button");
    b.Attribute("title", std::to_string(round));
    // Copies round at the time of drawing, which tells the handlers apart: the first render's adds
    // 1, the second's adds 2.
    b.OnClick(TestCallback<>([&clicks, seen = round] { clicks += 1 + seen; }));
    b.CloseElement();
  };
  Render(draw);
  // Taken before the second render, so the id read from it further down is the old one.
  const auto html = renderer_.ToHtml();
  ++round;
  Render(draw);
  EXPECT_EQ(Update().Attributes, (std::vector<AttributeEdit>{{1, "title", "1"}}));
  // 15 is the length of the text searched for, so start is the first character of the id.
  const auto start = html.find("data-on-click=\"") + 15;
  const auto id = html.substr(start, html.find('"', start) - start);
  RunTask(loop_, renderer_.DispatchEventAsync(id, "click", ""));
  EXPECT_EQ(clicks, 2) << "the handler of the latest render";
}

}  // namespace
}  // namespace cantivale::platform
