// A small animated music glyph (a spinning record with a note), decorative.
// The three variants switch its animations on independently: VariantA spins
// the record, VariantB pulses the note, VariantC lets the glow breathe.
#pragma once

#include <tuple>

#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

class AnimatedGlyph : public platform::ComponentBase {
 public:
  bool VariantA = false;
  bool VariantB = false;
  bool VariantC = true;
  static constexpr auto Parameters() {
    return std::tuple(&AnimatedGlyph::VariantA, &AnimatedGlyph::VariantB, &AnimatedGlyph::VariantC);
  }

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
