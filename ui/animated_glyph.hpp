// A small animated music glyph (a spinning record with a note), decorative.
// The three variants switch its animations on independently: VariantA spins
// the record, VariantB pulses the note, VariantC lets the glow breathe.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

class AnimatedGlyph : public platform::ComponentBase {
 public:
  bool VariantA = false;
  bool VariantB = false;
  bool VariantC = true;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
