// A round gradient disc with a caption running around its edge, shown while a
// song loads or plays; Animated sets it turning. Each instance has its own
// path id, so several spinners on one page never borrow each other's path.
#pragma once

#include <string>

#include "platform/runtime/component_base.hpp"

namespace cantivale::ui {

struct GradientSpinnerParameters {
  bool Animated = false;

  bool operator==(const GradientSpinnerParameters&) const = default;
};

class GradientSpinner : public platform::ComponentOf<GradientSpinnerParameters> {
 public:
  GradientSpinner();

  // "spinner-path-" followed by a new GUID in its hyphenated lower-case form.
  const std::string& Id() const { return id_; }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  std::string id_;
};

}  // namespace cantivale::ui
