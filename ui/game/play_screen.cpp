/*
 * Draws one turn from its parameters alone. Phase picks the panel and the buttons, and decides
 * whether the timeline is told to take a gap or is given the judged result. Nothing is kept
 * between renders: a tap goes out through a callback and shows here only once the page passes
 * changed parameters. The hint after a wrong placement is worked out from the player's cards while
 * the result panel is drawn.
 */
#include "ui/game/play_screen.hpp"

#include <vector>

#include "core/game_session.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/game/timeline_view.hpp"
#include "ui/gradient_spinner.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view HintAfter = "after ";
constexpr std::string_view HintBefore = "before ";
constexpr std::string_view HintBetween = "between ";
// Opens the sentence that HintText completes, as in "It belonged between 1985 and 1999."
constexpr std::string_view HintLeadIn = "It belonged ";
constexpr std::string_view LoadingTitle = "Loading the song…";
constexpr std::string_view PreviewLine = "A preview plays here in the app.";
// ServiceName goes between these two, so the first ends in a space and the second begins with the
// full stop.
constexpr std::string_view ServiceLeadIn = "The song opens in ";
constexpr std::string_view ServiceClosing = ". Listen, then come back.";
constexpr std::string_view PlacingTitle = "Where does it belong?";
constexpr std::string_view PlacingLine = "Tap the gap in your timeline where this song fits.";
constexpr std::string_view ReplayLabel = "Play the preview again";
constexpr std::string_view OpenAgainLeadIn = "Open again in ";
constexpr std::string_view CorrectTitle = "Correct!";
constexpr std::string_view WrongTitle = "Not quite";
constexpr std::string_view ConfirmText = "Place the card here";
constexpr std::string_view ChooseGapText = "Choose a gap first";
constexpr std::string_view SkipPlacingText = "Skip this song";
constexpr std::string_view SkipLoadingText = "Skip, it does not play";
constexpr std::string_view ReportText = "Report a problem with this song";

}  // namespace

// Tries the gaps from left to right with core::GameSession::IsCorrectPlacement and words the first
// one that fits by its neighbouring years. Gap g lies just before card g, so n cards have n + 1
// gaps, and gap n is the one after the last card.
core::Text PlayScreen::HintText() const {
  if (!LastResult) return std::nullopt;
  std::vector<int> years;
  for (const auto& card : Player->Cards()) years.push_back(card.Year);
  const int year = LastResult->Card.Year;
  const int n = static_cast<int>(years.size());
  int first_fit = -1;
  for (int g = 0; g <= n && first_fit < 0; ++g) {
    if (core::GameSession::IsCorrectPlacement(years, year, g)) first_fit = g;
  }
  // With no cards, gap 0 is both first and last and there is no year to name; front() and back()
  // below need at least one.
  if (first_fit < 0 || years.empty()) return std::nullopt;
  if (first_fit == n) return std::string(HintAfter) + std::to_string(years.back());
  if (first_fit == 0) return std::string(HintBefore) + std::to_string(years.front());
  // Here the gap lies strictly inside the timeline, so both neighbours exist: gap 2 among 1970,
  // 1985 and 1999 gives "between 1985 and 1999".
  return std::string(HintBetween) + std::to_string(years[first_fit - 1]) + std::string(texts::YearsConnector) +
         std::to_string(years[first_fit]);
}

void PlayScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "play-screen");
  RenderHeader(b);
  b.OpenElement("section");
  b.Attribute("class", "play-panel");
  // There is no default case, and RenderActions switches over the same phases: a phase added to
  // only one of them would get a panel without buttons or buttons under an empty panel.
  switch (Phase) {
    case PlayPhase::Loading:
      RenderLoadingPanel(b);
      break;
    case PlayPhase::Placing:
      RenderPlacingPanel(b);
      break;
    case PlayPhase::Result:
      RenderResultPanel(b);
      break;
  }
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "play-timeline");
  // The result is passed on only in the result phase, so one that is still set in another phase
  // does not reach the timeline.
  b.Component<TimelineView>({.Cards = Player->Cards(),
                             .Owner = Player->Name(),
                             .Placing = Phase == PlayPhase::Placing,
                             .SelectedSlot = SelectedSlot,
                             .OnSelect = OnSelect,
                             .LastResult = Phase == PlayPhase::Result ? LastResult : std::nullopt});
  b.CloseElement();
  RenderActions(b);
  b.CloseElement();
}

void PlayScreen::RenderHeader(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("header");
  b.Attribute("class", "game-header play-header");
  b.Component<InitialsAvatar>({.Name = Player->Name(), .ImageUrl = PhotoUrl, .Size = 40}, site);
  b.OpenElement("div");
  b.Attribute("class", "play-header-text");
  TextElement(b, "h1", "play-player-name", Player->Name());
  TextElement(b, "span", "play-progress", texts::CardProgress(Player->CardCount(), TargetCards));
  b.CloseElement();
  // The button shows only an icon, so the label is what gives it a name for screen readers.
  b.Component<kit::IconButton>(
      {.Icon = std::string(texts::ScoresIcon), .AriaLabel = std::string(texts::ScoresLabel), .OnClick = OnShowScores},
      site);
  b.CloseElement();
}

void PlayScreen::RenderLoadingPanel(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<GradientSpinner>({.Animated = true}, site);
  KitText(b, kit::Typo::Subtitle1, std::string(LoadingTitle), {}, site);
  // A preview plays in the app, so its line names no service and ServiceName is not used.
  KitText(
      b, kit::Typo::Body2,
      IsPreview ? std::string(PreviewLine) : std::string(ServiceLeadIn) + ServiceName + std::string(ServiceClosing),
      {.Muted = true}, site);
}

void PlayScreen::RenderPlacingPanel(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<GradientSpinner>({.Animated = true}, site);
  KitText(b, kit::Typo::Subtitle1, std::string(PlacingTitle), {}, site);
  KitText(b, kit::Typo::Body2, std::string(PlacingLine), {.Muted = true}, site);
  // One button and one callback serve both ways of playing. OnPlayAgain carries no argument, so
  // its handler has to know by itself whether to replay the preview or open the service.
  b.Component<kit::IconButton>(
      {.Icon = IsPreview ? "replay" : "open_in_new",
       .AriaLabel = IsPreview ? std::string(ReplayLabel) : std::string(OpenAgainLeadIn) + ServiceName,
       .OnClick = OnPlayAgain},
      site);
}

void PlayScreen::RenderResultPanel(platform::RenderBuilder& b, platform::CallSite site) {
  // The result phase without a result leaves the panel empty instead of reading an absent value;
  // RenderActions still offers the button for going on.
  if (!LastResult) return;
  const auto& card = LastResult->Card;
  b.OpenElement("div");
  b.Attribute("class", LastResult->Correct ? "play-result play-result--correct" : "play-result play-result--wrong");
  // Makes the panel a polite live region, so screen readers announce the verdict without the focus
  // moving there.
  b.Attribute("role", "status");
  // Built directly rather than with KitText, which writes bare text only, because the title sits
  // in a span of its own. The title is handed over as its own string, so the fragment does not
  // refer back to LastResult.
  b.Component<kit::Text>({.Typo = kit::Typo::Subtitle1,
                          .Class = "play-result-title",
                          .ChildContent = platform::RenderFragment(
                              [](platform::RenderBuilder& c, const std::string& title) {
                                c.OpenElement("span");
                                c.Text(title);
                                c.CloseElement();
                              },
                              std::string(LastResult->Correct ? CorrectTitle : WrongTitle))},
                         site);
  TextElement(b, "span", "play-result-year", std::to_string(card.Year));
  TextElement(b, "span", "play-result-song", card.Title.value_or(""));
  TextElement(b, "span", "play-result-artist", card.Artist.value_or(""));
  if (!LastResult->Correct) {
    // The hint can be absent even after a wrong placement, for example with an empty timeline; the
    // line is then left out whole, so no half sentence appears.
    if (auto hint = HintText()) {
      KitText(b, kit::Typo::Body2, std::string(HintLeadIn) + *hint + std::string(texts::Period),
              {.Class = "play-hint"}, site);
    }
  }
  b.CloseElement();
}

void PlayScreen::RenderActions(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "play-actions");
  switch (Phase) {
    case PlayPhase::Placing:
      // Tests whether a gap is chosen, not its number: gap 0, before the first card, is a valid
      // choice and enables the button. Until then the disabled button's own text says what to do.
      KitButton(b, ButtonLook::PrimaryAction(), OnConfirm, SelectedSlot ? ConfirmText : ChooseGapText, !SelectedSlot,
                site);
      KitButton(b, ButtonLook::MutedAction(), OnSkip, SkipPlacingText, false, site);
      break;
    case PlayPhase::Result:
      // The page words this button through NextLabel, since going on need not mean another turn.
      KitButton(b, ButtonLook::PrimaryAction(), OnNext, NextLabel, false, site);
      KitButton(b, ButtonLook::MutedAction(), OnReport, ReportText, false, site);
      break;
    case PlayPhase::Loading:
      // Reports through the same OnSkip as the placing phase; only the wording differs. It is the
      // one action here, so a song that never starts does not hold up the turn.
      KitButton(b, ButtonLook::MutedAction(), OnSkip, SkipLoadingText, false, site);
      break;
  }
  b.CloseElement();
}

}  // namespace cantivale::ui
