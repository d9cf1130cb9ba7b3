/*
 * Draws the screen from its parameters alone and changes none of them, so pressing Reveal has no
 * visible effect until the owner passes in a new Status. Render fixes the order from top to
 * bottom: header, disc, prompt, open-again button, actions, caption. Status.Revealed switches the
 * disc, the prompt and the Reveal label together, so they agree within one render. Starting and
 * NotPlaying affect nothing but the caption.
 */
#include "ui/card/now_playing_screen.hpp"

#include "platform/kit/button.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/card/screen_header.hpp"
#include "ui/gradient_spinner.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

}  // namespace

void NowPlayingScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", "card-screen card-playing");
  // The close button does what the next-card button does, under a name of its own.
  ScreenHeader(b, "close", "Close and scan another card", OnNextCard, HeaderSide::End);
  RenderStage(b);
  RenderPrompt(b);
  // Replaying a preview and reopening the service raise the same callback. Only the icon and the
  // label depend on IsPreview, so the owner has to tell the two cases apart.
  b.Component<kit::Button>({.Variant = kit::Variant::Text,
                            .StartIcon = IsPreview ? "replay" : "open_in_new",
                            .Class = "card-open-again",
                            .OnClick = OnOpenInService,
                            .ChildContent = TextFragment(IsPreview ? std::string("Play the preview again")
                                                                   : "Open again in " + ServiceName)});
  RenderActions(b);
  KitText(b, kit::Typo::Caption, Caption(), {.Align = kit::Align::Center});
  b.CloseElement();
}

// Starting is tested first and so outranks NotPlaying: with both true and no preview, the caption
// still reads "Opening in", the service name and an ellipsis. NotPlaying counts only once Starting
// is false.
std::string NowPlayingScreen::Caption() const {
  if (Starting) return IsPreview ? std::string("Starting the preview…") : "Opening in " + ServiceName + "…";
  if (IsPreview) return std::string(NotPlaying ? "No preview is playing" : "Playing a short preview");
  return (NotPlaying ? "Not opened in " : "Playing in ") + ServiceName;
}

void NowPlayingScreen::RenderStage(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", Status.Revealed ? "card-disc card-disc--revealed" : "card-disc");
  b.OpenElement("div");
  b.Attribute("class", "card-disc-spinner");
  b.Component<GradientSpinner>({.Animated = !Status.Revealed}, site);
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "card-answer-area");
  // The live region is written even while it is empty, because screen readers announce changes
  // inside a region they already know. Creating it together with the answer could leave the answer
  // unread.
  b.Attribute("aria-live", "polite");
  // Song is optional, so a reveal without one leaves the area empty instead of dereferencing
  // nothing.
  if (Status.Revealed && Song) RenderAnswer(b, *Song);
  b.CloseElement();
  b.CloseElement();
}

void NowPlayingScreen::RenderAnswer(platform::RenderBuilder& b, const core::Song& song) {
  b.OpenElement("div");
  b.Attribute("class", "card-answer");
  TextElement(b, "div", "card-answer-year", song.Year ? std::to_string(*song.Year) : std::string(YearPlaceholder));
  b.Markup("<div class=\"card-answer-rule\" aria-hidden=\"true\"></div>");
  b.OpenElement("div");
  b.Attribute("class", "card-answer-text");
  // A missing title or artist still writes its element, with empty text, so the card keeps the
  // same structure for every song.
  TextElement(b, "div", "card-answer-title", song.Title.value_or(""));
  TextElement(b, "div", "card-answer-artist", song.Artist.value_or(""));
  b.CloseElement();
  b.Markup("<span class=\"card-answer-corner card-answer-corner--top\" aria-hidden=\"true\"></span>");
  b.Markup("<span class=\"card-answer-corner card-answer-corner--bottom\" aria-hidden=\"true\"></span>");
  b.CloseElement();
}

void NowPlayingScreen::RenderPrompt(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "card-prompt");
  if (!Status.Revealed) {
    KitText(b, kit::Typo::H6, "When was this song released?", {.Title = true}, site);
    KitText(b, kit::Typo::Body2, "Guess the year, then reveal the answer.", {}, site);
  } else {
    KitText(b, kit::Typo::H6, "Here is the answer", {.Title = true}, site);
    KitButton(b, {.Size = kit::Size::Small}, OnReport, std::string(ReportLabel), false, site);
  }
  b.CloseElement();
}

void NowPlayingScreen::RenderActions(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "card-actions card-actions--row");
  // One callback serves both directions. The label names what the next press does, so it reads
  // "Hide" while the answer is shown.
  KitButton(b, {kit::Variant::Filled, kit::Color::Secondary, kit::Size::Large}, OnReveal,
            Status.Revealed ? "Hide" : "Reveal", false, site);
  KitButton(b, {kit::Variant::Filled, kit::Color::Primary, kit::Size::Large}, OnNextCard, "Next card", false, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
