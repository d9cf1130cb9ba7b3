// A small animated music glyph (a spinning record with a note), decorative.
// The three variants switch its animations on independently: VariantA spins
// the record, VariantB pulses the note, VariantC lets the glow breathe.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

struct AnimatedGlyphParameters {
  bool VariantA = false;
  bool VariantB = false;
  bool VariantC = true;

  bool operator==(const AnimatedGlyphParameters&) const = default;
};

class AnimatedGlyph : public platform::ComponentOf<AnimatedGlyphParameters> {
 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
