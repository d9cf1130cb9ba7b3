/*
 * Checks content that one component writes and another shows. Content ties a function without
 * captures to its author, and the receiving component runs it with Fragment in its own Render. The
 * tests follow a click in nested content back to the author, run content again after the author's
 * Render has returned, and pin down at compile time which callables are accepted.
 */
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

// A child that shows the content it is given inside a box of its own.
struct PanelParameters {
  RenderFragment ChildContent = {};

  bool operator==(const PanelParameters&) const = default;
};

class Panel : public ComponentOf<PanelParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("section");
    b.Fragment(ChildContent);
    b.CloseElement();
  }
};

// Writes a button into a panel inside a panel; the button's handler changes
// the page's own state.
class ExpandingPage : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("p");
    b.Text(expanded_ ? "expanded" : "collapsed");
    b.CloseElement();
    // The lambda captures nothing and gets the page as self on each run. The inner content is made
    // through self.Content, so it too belongs to the page and not to the Panel that shows it.
    b.Component<Panel>({.ChildContent = Content([](RenderBuilder& c, ExpandingPage& self) {
                          c.Component<Panel>({.ChildContent = self.Content([](RenderBuilder& d, ExpandingPage&) {
                            d.OpenElement("button");
                            // The button sits in the inner panel's output, yet the owner is the
                            // page. The page has to render again for the paragraph to change,
                            // since only its Render writes it.
                            d.OnClick([](ExpandingPage& owner) { owner.expanded_ = !owner.expanded_; });
                            d.CloseElement();
                          })});
                        })});
  }

 private:
  bool expanded_ = false;
};

TEST(ChildContent, HandlerInContentRerendersTheComponentThatWroteIt) {
  TestRenderer r;
  r.Render<ExpandingPage>();
  r.Click(r.Find("button"));
  EXPECT_EQ(r.Find("p").TextContent(), "expanded");
  // The button is looked up again, so this click also shows that the handler still works after the
  // page has rendered anew.
  r.Click(r.Find("button"));
  EXPECT_EQ(r.Find("p").TextContent(), "collapsed");
}

// A panel that folds its content away and back by itself, so it runs the
// content again in a render of its own, after its author's Render returned.
struct FoldingPanelParameters {
  RenderFragment ChildContent = {};

  bool operator==(const FoldingPanelParameters&) const = default;
};

class FoldingPanel : public ComponentOf<FoldingPanelParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.Attribute("class", "fold");
    b.OnClick([](FoldingPanel& self) { self.folded_ = !self.folded_; });
    b.CloseElement();
    if (!folded_) b.Fragment(ChildContent);
  }

 private:
  bool folded_ = false;
};

class RowsPage : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    // A local that is gone once Render returns, while the panel runs the content later. It is
    // therefore passed to Content as an argument to be kept, not captured.
    const std::string title = "Round " + std::to_string(round_);
    b.Component<FoldingPanel>({.ChildContent = Content(
                                   [](RenderBuilder& c, RowsPage& self, const std::string& heading) {
                                     c.OpenElement("h6");
                                     // The heading is the value stored when the content was made;
                                     // rounds_ is read from the page when the content runs.
                                     c.Text(heading + " of " + std::to_string(self.rounds_));
                                     c.CloseElement();
                                   },
                                   title)});
  }

 private:
  int round_ = 2;
  int rounds_ = 5;
};

TEST(ChildContent, ContentKeepsItsOwnCopiesWhenItsHolderRendersAgainAlone) {
  TestRenderer r;
  r.Render<RowsPage>();
  r.Click(r.Find("button.fold"));
  EXPECT_TRUE(r.FindAll("h6").empty());
  // Unfolding runs the stored content again from the panel's own render, so "Round 2" must come
  // from the kept copy.
  r.Click(r.Find("button.fold"));
  EXPECT_EQ(r.Find("h6").TextContent(), "Round 2 of 5");
}

TEST(ChildContent, OnlyAFunctionThatCapturesNothingMakesContent) {
  int round = 2;
  auto by_reference = [&round](RenderBuilder& b) { b.Text(std::to_string(round)); };
  auto by_value = [round](RenderBuilder& b) { b.Text(std::to_string(round)); };
  auto stateless = [](RenderBuilder& b, int value) { b.Text(std::to_string(value)); };
  // The extra parentheses keep the commas between template arguments from splitting the macro's
  // argument.
  EXPECT_FALSE((std::is_constructible_v<RenderFragment, decltype(by_reference)>));
  EXPECT_FALSE((std::is_constructible_v<RenderFragment, decltype(by_value)>));
  EXPECT_FALSE((std::is_constructible_v<RenderFragment, decltype(by_value), int>));
  // A value the content needs is accepted as a separate argument beside the function.
  EXPECT_TRUE((std::is_constructible_v<RenderFragment, decltype(stateless), int>));
}

}  // namespace
}  // namespace cantivale::platform
