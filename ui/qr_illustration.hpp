// A decorative QR-code-like illustration for the scan prompt: 25 x 25
// modules drawn from a generator with a fixed seed, so every instance shows
// the same pattern, with the three finder squares of a real code. The
// pattern's markup is built once per instance and reused by every render.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/fixed_text.hpp"

namespace cantivale::ui {

class QrIllustration : public platform::ComponentBase {
 public:
  static constexpr int Modules = 25;
  static constexpr int Seed = 154;

  // The SVG content: one square per filled module (x, y in module units),
  // then the finder squares at (0, 0), (18, 0) and (0, 18).
  static std::string BuildPattern();

  // The pattern this instance renders; empty before initialisation.
  std::string_view Pattern() const { return pattern_ ? pattern_->View() : std::string_view(); }

 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  std::optional<platform::BuiltMarkup> pattern_;
};

}  // namespace cantivale::ui
