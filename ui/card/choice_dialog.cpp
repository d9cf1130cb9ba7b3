/*
 * Fills a modal overlay with a title, three lines of explanation and three buttons, each wired to
 * one of the caller's callbacks. It keeps no state: Open comes from the caller, who has to change
 * it to close the dialog.
 */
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
  // OnSkip is passed as the dismiss handler too, so leaving through the backdrop has the same
  // effect as "Not now".
  b.Component<ModalOverlay>(
      {.Open = Open,
       .Label = std::string(Title),
       .OnDismiss = OnSkip,
       .ChildContent = Content([](platform::RenderBuilder& c, ChoiceDialog& self) { self.RenderContent(c); })});
}

void ChoiceDialog::RenderContent(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H5, std::string(Title), {.Align = kit::Align::Center, .Level = ModalOverlay::TitleLevel},
          site);
  // The name is joined in unchanged, so "Deezer" reads "Songs open in Deezer, which needs your
  // permission first."
  KitText(b, kit::Typo::Body2, "Songs open in " + ServiceName + ", which needs your permission first.", {}, site);
  KitText(b, kit::Typo::Body2, "Allow it once and every card plays straight in " + ServiceName + ".", {}, site);
  KitText(b, kit::Typo::Body2, "You can also play short previews in this app instead.", {}, site);
  b.CloseElement();
  KitButton(b, ButtonLook::PrimaryAction(), OnRequest, "Allow", false, site);
  KitButton(b, ButtonLook::QuietAction(), OnUsePreview, "Use previews", false, site);
  KitButton(b, ButtonLook::QuietAction(), OnSkip, "Not now", false, site);
}

}  // namespace cantivale::ui
