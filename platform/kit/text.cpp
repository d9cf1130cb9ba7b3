#include "platform/kit/text.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

namespace {

void OpenTag(RenderBuilder& b, Typo typo, bool title) {
  if (title) {
    b.OpenElement("h1");
    return;
  }
  switch (typo) {
    case Typo::H4:
      b.OpenElement("h4");
      return;
    case Typo::H5:
      b.OpenElement("h5");
      return;
    case Typo::H6:
      b.OpenElement("h6");
      return;
    default:
      b.OpenElement("p");
  }
}

}  // namespace

void Text::Render(RenderBuilder& b) {
  OpenTag(b, Typo, Title);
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
