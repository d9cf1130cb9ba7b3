// A page about the size of the game setup screen with ten players and sixty
// tags (about 600 elements), timed on the server's two paths:
//
//   - a click on a tag chip: the handler runs, the page renders again, the
//     renderer diffs it against what the page shows and the host writes the
//     edits message (what every click costs);
//   - the whole page: the page renders and the host writes all of it into the
//     render message (what a page that connects or falls behind gets), in the
//     steady state and on the first render.
#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "host/page_message.hpp"
#include "host/render_message.hpp"
#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_container.hpp"

namespace cantivale::platform {
namespace {

struct AvatarParameters {
  std::string Name = {};
  int Size = 44;

  bool operator==(const AvatarParameters&) const = default;
};

class Avatar : public ComponentOf<AvatarParameters> {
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

struct PlayerRowParameters {
  std::string Name = {};
  EventCallback<> OnRemove = {};

  bool operator==(const PlayerRowParameters&) const = default;
};

class PlayerRow : public ComponentOf<PlayerRowParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("li");
    b.Attribute("class", "player-row");
    b.OpenElement("button");
    b.Attribute("type", "button");
    b.Attribute("aria-label", "Photo for " + Name);
    b.OnClick([](PlayerRow& self) { ++self.opened_; });
    b.Component<Avatar>({.Name = Name});
    b.OpenElement("span");
    b.Attribute("class", "badge");
    b.Markup("<svg viewBox=\"0 0 24 24\"><path d=\"M4 4h16v16H4z\"/></svg>");
    b.CloseElement();
    b.CloseElement();
    b.OpenElement("input");
    b.Attribute("value", Name);
    b.Attribute("maxlength", 20);
    b.OnInput([](PlayerRow& self, std::string text) { self.Name = std::move(text); });
    b.OnChange([](PlayerRow& self, std::string text) { self.Name = std::move(text); });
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
      b.Component<PlayerRow>(
          "p" + std::to_string(i),
          {.Name = "Player " + std::to_string(i), .OnRemove = Callback([](SetupPage& self) { ++self.removed_; })});
    }
    b.CloseElement();
    for (int i = 0; i < 60; ++i) {
      b.OpenElement("div");
      b.Attribute("class", "tag-cell");
      b.OpenElement("button");
      const bool on = (i % 3 == 0) != toggled_[static_cast<std::size_t>(i)];
      b.Attribute("class", on ? "chip chip--on" : "chip");
      b.Attribute("aria-pressed", on ? "true" : "false");
      b.OnClick([](SetupPage& self, std::size_t tag) { self.toggled_[tag] = !self.toggled_[tag]; },
                static_cast<std::size_t>(i));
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
  std::array<bool, 60> toggled_{};
};

std::size_t CountElements(const NodeList& nodes) {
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

// The click handler id of the index-th element that has one, in document order.
std::uint64_t NthClickHandler(const NodeList& nodes, std::size_t& index) {
  for (const auto& node : nodes) {
    std::uint64_t found = 0;
    if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
      for (const auto& binding : element->Events) {
        if (binding.Kind == EventKind::Click && index-- == 0) return binding.HandlerId;
      }
      found = NthClickHandler(element->Children, index);
    } else if (const auto* component = std::get_if<ComponentNode>(&node.Content)) {
      found = NthClickHandler(component->Instance->RenderedNodes(), index);
    }
    if (found != 0) return found;
  }
  return 0;
}

void RunOnLoop(boost::asio::io_context& loop, auto work) {
  boost::asio::post(loop, std::move(work));
  loop.restart();
  loop.run();
}

std::string RenderPageMessage(Renderer& renderer) {
  renderer.RenderRoot<SetupPage>();
  return host::RenderMessage(renderer);
}

// A click on a chip, as app-host handles it: the event reaches the chip's
// handler, the page renders again, and the edits go out in one message that
// the page then acknowledges.
void ClickChipOnSetupPage(benchmark::State& state) {
  boost::asio::io_context loop;
  ServiceProvider provider = ServiceCollection().Build();
  Renderer renderer(loop.get_executor(), provider);
  renderer.RetainReplacedHandlersUntilAcknowledged();
  std::string message;
  renderer.SetRenderListener([&] {
    message = host::EditsMessage(renderer.RenderVersion(), renderer.RenderVersion() - 1, renderer.LastUpdate());
  });
  RunOnLoop(loop, [&] { renderer.RenderRoot<SetupPage>(); });
  std::size_t chip = 20 + 5;  // after the photo and remove buttons of ten players
  const auto handler = std::to_string(NthClickHandler(renderer.Root()->RenderedNodes(), chip));
  for (auto _ : state) {
    RunOnLoop(loop, [&] { Spawn(loop.get_executor(), renderer.DispatchEventAsync(handler, "click", "")); });
    renderer.AcknowledgeRender(renderer.RenderVersion());
    benchmark::DoNotOptimize(message.data());
  }
  state.counters["message_bytes"] = static_cast<double>(message.size());
  state.counters["attribute_edits"] = static_cast<double>(renderer.LastUpdate().Attributes.size());
}

// The whole page in the steady state: every component already exists and renders again.
void RenderAndWriteSetupPage(benchmark::State& state) {
  boost::asio::io_context loop;
  ServiceProvider provider = ServiceCollection().Build();
  Renderer renderer(loop.get_executor(), provider);
  std::string message;
  RunOnLoop(loop, [&] { message = RenderPageMessage(renderer); });
  for (auto _ : state) {
    RunOnLoop(loop, [&] { message = RenderPageMessage(renderer); });
    benchmark::DoNotOptimize(message.data());
  }
  state.counters["elements"] = static_cast<double>(CountElements(renderer.Root()->RenderedNodes()));
  state.counters["html_bytes"] = static_cast<double>(renderer.ToHtml().size());
  state.counters["message_bytes"] = static_cast<double>(message.size());
}

// The whole page on the first render: every component is created and initialised.
void FirstRenderAndWriteSetupPage(benchmark::State& state) {
  ServiceProvider provider = ServiceCollection().Build();
  for (auto _ : state) {
    boost::asio::io_context loop;
    Renderer renderer(loop.get_executor(), provider);
    std::string message;
    RunOnLoop(loop, [&] { message = RenderPageMessage(renderer); });
    benchmark::DoNotOptimize(message.data());
  }
}

BENCHMARK(ClickChipOnSetupPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderAndWriteSetupPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstRenderAndWriteSetupPage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantivale::platform
