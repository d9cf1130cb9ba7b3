// Renders and writes as HTML a page about the size of the game setup screen
// with ten players and sixty tags (about 600 elements). Goal: at most 0.5 ms
// for one full render plus serialisation in the release build.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_container.hpp"

namespace cantivale::platform {
namespace {

class Avatar : public ComponentBase {
 public:
  std::string Name;
  int Size = 44;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    b.Attribute("class", "avatar");
    b.Attribute("style", "width:" + std::to_string(Size) + "px;height:" + std::to_string(Size) + "px");
    b.Attribute("aria-hidden", "true");
    b.Text(Name.substr(0, 1));
    b.CloseElement();
  }
};

class PlayerRow : public ComponentBase {
 public:
  std::string Name;
  EventCallback<> OnRemove;

 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("li");
    b.Attribute("class", "player-row");
    b.OpenElement("button");
    b.Attribute("type", "button");
    b.Attribute("aria-label", "Photo for " + Name);
    b.OnClick([this] { ++opened_; });
    b.Component<Avatar>([&](Avatar& a) { a.Name = Name; });
    b.OpenElement("span");
    b.Attribute("class", "badge");
    b.Markup("<svg viewBox=\"0 0 24 24\"><path d=\"M4 4h16v16H4z\"/></svg>");
    b.CloseElement();
    b.CloseElement();
    b.OpenElement("input");
    b.Attribute("value", Name);
    b.Attribute("maxlength", 20);
    b.OnInput([this](std::string text) { Name = std::move(text); });
    b.OnChange([this](std::string text) { Name = std::move(text); });
    b.CloseElement();
    b.OpenElement("button");
    b.Attribute("class", "remove");
    b.OnClick(OnRemove);
    b.Text("Remove");
    b.CloseElement();
    b.CloseElement();
  }

 private:
  int opened_ = 0;
};

class SetupPage : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("div");
    b.Attribute("class", "setup");
    b.OpenElement("ul");
    for (int i = 0; i < 10; ++i) {
      b.Component<PlayerRow>("p" + std::to_string(i), [&](PlayerRow& row) {
        row.Name = "Player " + std::to_string(i);
        row.OnRemove = Callback([this] { ++removed_; });
      });
    }
    b.CloseElement();
    for (int i = 0; i < 60; ++i) {
      b.OpenElement("div");
      b.Attribute("class", "tag-cell");
      b.OpenElement("button");
      b.Attribute("class", i % 3 == 0 ? "chip chip--on" : "chip");
      b.Attribute("aria-pressed", i % 3 == 0 ? "true" : "false");
      b.OnClick([this] { ++removed_; });
      b.OpenElement("span");
      b.Text("Tag & genre " + std::to_string(i));
      b.CloseElement();
      b.OpenElement("small");
      b.Text(std::to_string(100 + i));
      b.CloseElement();
      b.CloseElement();
      b.OpenElement("i");
      b.Attribute("class", "tick");
      b.CloseElement();
      b.CloseElement();
    }
    for (int i = 0; i < 120; ++i) {
      b.OpenElement("div");
      b.Attribute("class", "row");
      b.OpenElement("span");
      b.Text("Caption " + std::to_string(i));
      b.CloseElement();
      b.CloseElement();
    }
    b.CloseElement();
  }

 private:
  int removed_ = 0;
};

std::size_t CountElements(const std::vector<Node>& nodes) {
  std::size_t count = 0;
  for (const auto& node : nodes) {
    if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
      count += 1 + CountElements(element->Children);
    } else if (const auto* component = std::get_if<ComponentNode>(&node.Content)) {
      count += CountElements(component->Instance->RenderedNodes());
    }
  }
  return count;
}

void RenderOnLoop(boost::asio::io_context& loop, Renderer& renderer, std::string& html) {
  boost::asio::post(loop, [&] {
    renderer.RenderRoot<SetupPage>();
    html = renderer.ToHtml();
  });
  loop.restart();
  loop.run();
}

// The steady state: every component already exists and renders again.
void RenderAndWriteSetupPage(benchmark::State& state) {
  boost::asio::io_context loop;
  ServiceProvider provider = ServiceCollection().Build();
  Renderer renderer(loop.get_executor(), provider);
  std::string html;
  RenderOnLoop(loop, renderer, html);
  for (auto _ : state) {
    RenderOnLoop(loop, renderer, html);
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["elements"] = static_cast<double>(CountElements(renderer.Root()->RenderedNodes()));
  state.counters["html_bytes"] = static_cast<double>(html.size());
}

// The first render: every component is created and initialised.
void FirstRenderAndWriteSetupPage(benchmark::State& state) {
  ServiceProvider provider = ServiceCollection().Build();
  for (auto _ : state) {
    boost::asio::io_context loop;
    Renderer renderer(loop.get_executor(), provider);
    std::string html;
    RenderOnLoop(loop, renderer, html);
    benchmark::DoNotOptimize(html.data());
  }
}

BENCHMARK(RenderAndWriteSetupPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstRenderAndWriteSetupPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantivale::platform
