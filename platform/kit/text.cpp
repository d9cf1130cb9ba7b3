/*
 * Chooses the element and the classes separately, so a text can look like one typography while
 * taking another place in the heading order. The level indexes the element table; the classes come
 * from the typography, alignment, colour and muted flag.
 */
#include "platform/kit/text.hpp"

#include <array>
#include <cstddef>

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

namespace {

// The element of each heading level, 1 to 6; a paragraph at 0.
constexpr std::array<FixedName, 7> kElements{"p", "h1", "h2", "h3", "h4", "h5", "h6"};

// The level of the typography's own heading element; 0 for a paragraph.
int TypoLevel(Typo typo) {
  switch (typo) {
    case Typo::H4:
      return 4;
    case Typo::H5:
      return 5;
    case Typo::H6:
      return 6;
    default:
      return 0;
  }
}

}  // namespace

void Text::Render(RenderBuilder& b) {
  // A Level outside 2 to 6 is ignored: 9 with Typo::H5 still gives h5. The result stays within 0
  // to 6, the bounds of kElements.
  const int level = Title ? 1 : (Level >= 2 && Level <= 6 ? Level : TypoLevel(Typo));
  b.OpenElement(kElements[static_cast<std::size_t>(level)]);
  const std::string typo_class = "kit-text-" + std::string(ClassSuffix(Typo));
  const std::string align_class =
      Align == kit::Align::Inherit ? std::string() : "kit-text-align-" + std::string(ClassSuffix(Align));
  const std::string color_class =
      Color == kit::Color::Default ? std::string() : "kit-text-" + std::string(ClassSuffix(Color));
  b.Attribute("class",
              ClassList({"kit-text", typo_class, align_class, color_class, Muted ? "kit-muted" : "", Class}));
  WriteExtraAttributes(b, Attributes);
  b.Fragment(ChildContent);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
