/*
 * Turns the page's fields into components without changing any of them. Each pass draws, in this
 * order, a header for some views, the one screen that view_ names, and then the error overlay and
 * the active-game prompt if their state asks for them. What the user does comes back through the
 * Callback handlers, which run the page's scan, resolve and service methods. Those change the
 * fields, and the next pass shows the outcome.
 */
#include <string>

#include "app/game/game_store.hpp"
#include "app/pages/card/card_player_page.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "core/game_session.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/kit/overlay.hpp"
#include "platform/kit/paper.hpp"
#include "platform/kit/stack.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/card/choice_dialog.hpp"
#include "ui/card/message_screen.hpp"
#include "ui/card/now_playing_screen.hpp"
#include "ui/card/resolve_progress_screen.hpp"
#include "ui/card/scan_prompt_screen.hpp"
#include "ui/card/service_picker_screen.hpp"
#include "ui/card/start_screen.hpp"
#include "ui/card/switch_service_dialog.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"

namespace cantivale::app {

namespace {

namespace kit = platform::kit;

}  // namespace

// The overlays are independent of view_: when ResolveAsync fails with an exception it sets view_
// to Scan and error_message_ together, so the message appears over the scan screen. The header is
// left out while a card resolves, plays or has failed, so settings cannot be opened from here
// then.
void CardPlayerPage::Render(platform::RenderBuilder& b) {
  if (view_ == CardView::ServicePicker || view_ == CardView::Start || view_ == CardView::Scan) RenderHeader(b);
  RenderView(b);
  // This tests for presence, not for text: an empty message that is set still opens the overlay.
  if (error_message_) RenderErrorOverlay(b);
  // RenderActiveGamePrompt dereferences the session, so this check has to stay in front of it.
  if (games_->Session() && active_game_prompt_open_) RenderActiveGamePrompt(b);
}

void CardPlayerPage::RenderHeader(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "card-page-header");
  // The button shows only an icon that is hidden from screen readers, so AriaLabel is its only
  // name.
  b.Component<kit::IconButton>(
      {.AriaLabel = std::string(card_texts::SettingsLabel),
       .OnClick = Callback(&CardPlayerPage::OpenSettings),
       .ChildContent =
           [](platform::RenderBuilder& c) {
             // currentColor lets the icon take the text colour of the button around it.
             c.Markup(
                 "<svg class=\"card-settings-icon\" viewBox=\"0 0 24 24\" width=\"24\" height=\"24\" aria-hidden=\"true\">"
                 "<path fill=\"currentColor\" d=\"M19.4 13a7.7 7.7 0 0 0 0-2l2.1-1.6-2-3.5-2.5 1a7.3 7.3 0 0 0-1.7-1L15 3.2h-4"
                 "l-.4 2.7a7.3 7.3 0 0 0-1.7 1l-2.5-1-2 3.5L6.6 11a7.7 7.7 0 0 0 0 2l-2.1 1.6 2 3.5 2.5-1a7.3 7.3 0 0 0 1.7 1"
                 "l.4 2.7h4l.4-2.7a7.3 7.3 0 0 0 1.7-1l2.5 1 2-3.5zM13 15.5A3.5 3.5 0 1 1 13 8.5a3.5 3.5 0 0 1 0 7z\"/></svg>");
           }},
      site);
  b.CloseElement();
}

// There is no default case: a new CardView value draws nothing until it gets a case here.
void CardPlayerPage::RenderView(platform::RenderBuilder& b, platform::CallSite site) {
  switch (view_) {
    case CardView::ServicePicker:
      // selected_key_ may be empty here, when nothing was chosen yet or the chosen app is gone.
      // ConfirmService then falls back to the coordinator's key.
      b.Component<ui::ServicePickerScreen>({.Options = options_,
                                            .SelectedKey = selected_key_,
                                            .OnInstall = Callback(&CardPlayerPage::InstallServiceAsync),
                                            .OnSelect = Callback(&CardPlayerPage::SelectService),
                                            .OnContinue = Callback(&CardPlayerPage::ConfirmService)},
                                           site);
      return;
    case CardView::Start:
      RenderStartView(b, site);
      return;
    case CardView::Scan:
      // scan_count_ grows in ApplyResolutionAsync only, so it counts cards that resolved to a
      // song. Three scans of which one was cancelled and one failed add 1.
      b.Component<ui::ScanPromptScreen>({.Service = SelectedService(),
                                         .ScanCount = scan_count_,
                                         .ShowIllustration = false,
                                         .OnScan = Callback(&CardPlayerPage::ScanAsync),
                                         .OnChangeService = Callback(&CardPlayerPage::ShowServicePicker)},
                                        site);
      return;
    case CardView::Resolving:
      // step_ starts at Requesting, moves to Waiting when the flow calls back, and to Opening once
      // a song is there. ResolveAsync calls StateHasChanged after each change, which is what makes
      // the progress visible while it is still running.
      b.Component<ui::ResolveProgressScreen>({.Step = step_,
                                              .ServiceName = SelectedService().Name.value_or(""),
                                              .IsPreview = coordinator_->IsPreview(),
                                              .OnCancel = Callback(&CardPlayerPage::CancelResolve)},
                                             site);
      return;
    case CardView::Playing:
      RenderPlayingView(b, site);
      return;
    case CardView::Failed:
      // The default text stands in only when failure_message_ holds nothing; a timeout brings its
      // own text. Retry resolves the code kept in code_ again with force set, while OnScanNext
      // opens the scanner for another card.
      b.Component<ui::MessageScreen>({.Message = failure_message_.value_or(std::string(card_texts::DefaultFailure)),
                                      .OnScanNext = Callback(&CardPlayerPage::NextCardAsync),
                                      .OnRetry = Callback(&CardPlayerPage::RetryResolveAsync)},
                                     site);
      return;
  }
}

void CardPlayerPage::RenderStartView(platform::RenderBuilder& b, platform::CallSite site) {
  // Read once, so that the screen and the dialog over it name the same service.
  const core::MusicService service = SelectedService();
  b.Component<ui::StartScreen>({.Service = service,
                                .OnPick = Callback(&CardPlayerPage::PickStartOption),
                                .OnBack = Callback(&CardPlayerPage::ShowServicePicker)},
                               site);
  // Present in each pass and shown by its flag, which ContinueAsync sets. Preview and skip close
  // it at once; a request leaves it open until RefreshAfterResumeAsync sees how it ended.
  b.Component<ui::ChoiceDialog>({.Open = choice_dialog_open_,
                                 .ServiceName = service.Name.value_or(""),
                                 .OnRequest = Callback(&CardPlayerPage::RequestServiceAccess),
                                 .OnUsePreview = Callback(&CardPlayerPage::UsePreviewAsync),
                                 .OnSkip = Callback(&CardPlayerPage::SkipServiceAccessAsync)},
                                site);
}

void CardPlayerPage::RenderPlayingView(platform::RenderBuilder& b, platform::CallSite site) {
  // Starting is true only while ShowPlayedAsync waits for the player, and NotPlaying tells
  // afterwards that nothing came of it. NextCardAsync clears song_ and leaves this view without a
  // pause between, so the screen is not drawn for a card already dropped.
  b.Component<ui::NowPlayingScreen>({.Status = status_,
                                     .Song = song_,
                                     .ServiceName = SelectedServiceName(),
                                     .OnReveal = Callback(&CardPlayerPage::ToggleReveal),
                                     .OnReport = Callback(&CardPlayerPage::ReportSongAsync),
                                     .OnNextCard = Callback(&CardPlayerPage::NextCardAsync),
                                     .IsPreview = coordinator_->IsPreview(),
                                     .OnOpenInService = Callback(&CardPlayerPage::OpenInServiceAsync),
                                     .NotPlaying = not_playing_,
                                     .Starting = starting_},
                                    site);
  // Opened when the chosen service had nothing to play but another link exists. other_service_ is
  // empty if the catalog does not know that link's key. Skipping does not stay on this song: it
  // goes straight on to the next card.
  b.Component<ui::SwitchServiceDialog>({.Open = switch_dialog_open_,
                                        .CurrentService = SelectedService(),
                                        .LinkService = other_service_,
                                        .OnSwitch = Callback(&CardPlayerPage::SwitchServiceAsync),
                                        .OnSkip = Callback(&CardPlayerPage::NextCardAsync)},
                                       site);
}

// Visible is fixed to true because Render calls this only while a message is set; clearing
// error_message_ is what removes the overlay. The nested fragments capture nothing: each gets the
// page as a parameter, so self, page and author are the same object.
void CardPlayerPage::RenderErrorOverlay(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<kit::Overlay>(
      {.Visible = true,
       .DarkBackground = true,
       .ZIndex = 30,
       .ChildContent = Content([](platform::RenderBuilder& c, CardPlayerPage& self) {
         c.Component<kit::Paper>(
             {.Elevation = 8,
              .Class = "card-error-panel",
              .Style = "display:flex;flex-direction:column;gap:12px;",
              .ChildContent = self.Content([](platform::RenderBuilder& panel, CardPlayerPage& page) {
                ui::KitText(panel, kit::Typo::H6, std::string(card_texts::ErrorTitle),
                            {.Level = ui::ModalOverlay::TitleLevel});
                ui::KitText(panel, kit::Typo::Body1, page.error_message_.value_or(""), {.Class = "card-error-text"});
                panel.Component<kit::Stack>(
                    {.Row = true,
                     .Justify = kit::Justify::FlexEnd,
                     .ChildContent = page.Content([](platform::RenderBuilder& row, CardPlayerPage& author) {
                       // OK is the dialog's dismiss element: Escape closes the message too.
                       row.Component<kit::Button>({.Variant = kit::Variant::Filled,
                                                   .Color = kit::Color::Primary,
                                                   .OnClick = author.Callback(&CardPlayerPage::CloseError),
                                                   .ChildContent = ui::TextFragment(card_texts::ErrorClose),
                                                   .Attributes = {{"data-dismiss", ""}}});
                     })});
              })});
       }),
       .Attributes = {{"role", "alertdialog"},
                      {"aria-modal", "true"},
                      {"aria-label", std::string(card_texts::ErrorTitle)}}},
      site);
}

// Needs a session, which Render has checked. Both texts are built here, so the content fragment
// does not have to reach into the session itself.
void CardPlayerPage::RenderActiveGamePrompt(platform::RenderBuilder& b, platform::CallSite site) {
  const core::GameSession& game = *games_->Session();
  const bool solo = game.Mode() == core::GameMode::Solo;
  // Any mode other than Solo reads as a party game.
  const std::string title = std::string("A ") + (solo ? "solo" : "party") + " game is still running";
  // In round 3 with a player called Blue this gives "Round 3 · Blue’s turn". It relies on a
  // running session having a current player.
  const std::string detail =
      "Round " + std::to_string(game.Round()) + " \u00b7 " + game.CurrentPlayer()->Name() + "\u2019s turn";
  // Dismissing only closes the prompt and keeps the game. Continuing opens the page of the
  // session's own mode, not of the mode just picked.
  b.Component<ui::ModalOverlay>(
      {.Open = true,
       .Label = std::string(card_texts::ActiveGameLabel),
       .OnDismiss = Callback(&CardPlayerPage::CloseActiveGamePrompt),
       .ChildContent = Content(
           [](platform::RenderBuilder& c, CardPlayerPage& self, const std::string& heading, const std::string& line) {
             ui::KitText(c, kit::Typo::H6, heading,
                         {.Align = kit::Align::Center, .Level = ui::ModalOverlay::TitleLevel});
             ui::KitText(c, kit::Typo::Body2, line, {.Align = kit::Align::Center, .Class = "card-prompt-detail"});
             ui::KitButton(c, ui::ButtonLook::PrimaryAction(), self.Callback(&CardPlayerPage::ResumeGame),
                           "Continue the game");
             // DiscardGame resets the store at once and starts nothing new, so the user picks a
             // start option again afterwards.
             ui::KitButton(c, {kit::Variant::Text, kit::Color::Error, kit::Size::Medium, true},
                           self.Callback(&CardPlayerPage::DiscardGame), "End the game");
           },
           title, detail)},
      site);
}

}  // namespace cantivale::app
