#include "ui/card/choice_dialog.hpp"

#include "platform/runtime/render_builder.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

}  // namespace

void ChoiceDialog::Render(platform::RenderBuilder& b) {
  b.Component<ModalOverlay>({.Open = Open,
                             .Label = std::string(Title),
                             .OnDismiss = OnSkip,
                             .ChildContent = Content(&ChoiceDialog::RenderContent)});
}

void ChoiceDialog::RenderContent(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H5, std::string(Title), {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel});
  KitText(b, kit::Typo::Body2, "Songs open in " + ServiceName + ", which needs your permission first.");
  KitText(b, kit::Typo::Body2, "Allow it once and every card plays straight in " + ServiceName + ".");
  KitText(b, kit::Typo::Body2, "You can also play short previews in this app instead.");
  b.CloseElement();
  KitButton(b, ButtonLook::PrimaryAction(), OnRequest, "Allow");
  KitButton(b, ButtonLook::QuietAction(), OnUsePreview, "Use previews");
  KitButton(b, ButtonLook::QuietAction(), OnSkip, "Not now");
}

}  // namespace cantivale::ui
