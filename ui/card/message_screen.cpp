/*
 * Draws the screen for a card that failed: a warning icon with decoration, a fixed title above the
 * caller's message, and two buttons that call OnScanNext and OnRetry. It holds no state and leaves
 * the next step to the caller.
 */
#include "ui/card/message_screen.hpp"

#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

}  // namespace

void MessageScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", "card-screen card-status");
  b.OpenElement("div");
  b.Attribute("class", "card-status-hero");
  b.Markup("<div class=\"card-message-halo\" aria-hidden=\"true\"></div>");
  b.OpenElement("div");
  b.Attribute("class", "card-message-icon");
  b.Component<kit::Icon>({.Name = "warning", .Style = "font-size:56px;"});
  b.CloseElement();
  // The entities are music notes, ♫ here and ♪ on the next line; aria-hidden keeps screen readers
  // from announcing them.
  b.Markup("<span class=\"card-message-note card-message-note--left\" aria-hidden=\"true\">&#9835;</span>");
  b.Markup("<span class=\"card-message-note card-message-note--right\" aria-hidden=\"true\">&#9834;</span>");
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H5, "This card did not work", {.Title = true});
  KitText(b, kit::Typo::Body1, Message);
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "card-actions");
  KitButton(b, ButtonLook::PrimaryAction(), OnScanNext, "Scan the next card");
  KitButton(b, ButtonLook::PrimaryAction(kit::Color::Secondary), OnRetry, "Try again");
  b.CloseElement();
  // Closes the outer section; the call before it closed the actions block. Opens and closes must
  // stay paired in this order.
  b.CloseElement();
}

}  // namespace cantivale::ui
