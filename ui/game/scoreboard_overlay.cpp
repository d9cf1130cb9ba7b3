/*
 * Draws the standings inside a modal and lets one row at a time unfold its timeline. Render hands
 * the modal a content callback; that callback writes the headings, walks the game's standings in
 * the order given and calls the row writer for each player. A tap on a row changes the stored
 * player id, and the next render compares that id with each row to decide which timeline to write.
 * Closing and ending the game are left to the owner's callbacks.
 */
#include "ui/game/scoreboard_overlay.hpp"

#include <algorithm>

#include "platform/kit/css_number.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/game/player_badges.hpp"
#include "ui/game/timeline_view.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view SoloTitle = "Standings";
// Stands between two numbers, so with a target of 10 and 25 songs queued the caption reads "10
// cards to win · 25 songs queued".
constexpr std::string_view TargetSeparator = " cards to win · ";
constexpr std::string_view QueuedClosing = " songs queued";
constexpr std::string_view CurrentMarker = "(now)";
constexpr std::string_view LimitMistakesText = " wrong · ";
constexpr std::string_view TurnsText = " played";
constexpr std::string_view TurnWord = "turn";
constexpr std::string_view TurnsWord = "turns";
constexpr std::string_view StatsSeparator = " · ";
constexpr std::string_view MistakesText = " wrong";
constexpr std::string_view CloseText = "Close";
constexpr std::string_view EndGameText = "End game";

}  // namespace

// The factor 100.0 makes the division floating point: 3 cards of 8 give 37.5, where integer
// division would lose the fraction. A player with more cards than the target, such as 11 of 10, is
// held at 100 so the fill stays inside its track. The target must be above zero.
std::string ScoreboardOverlay::ProgressStyle(const core::Player& player) const {
  const double percent = std::min(player.CardCount() * 100.0 / Game->TargetCards(), 100.0);
  return "width:" + kit::CssNumber(percent, 2) + "%;";
}

// With a solo mistake limit the mistakes come first, set against the limit, and the turns follow
// as "played". In party mode, or solo without a limit, there is nothing to measure mistakes
// against, so the turns lead: 4 turns and 1 mistake give "4 turns · 1 wrong".
std::string ScoreboardOverlay::PlayerProgressText(const core::Player& player) const {
  const std::string mistakes = std::to_string(player.Mistakes());
  const std::string turns = std::to_string(player.Turns());
  if (Game->Mode() == core::GameMode::Solo && !Game->HasNoMistakeLimit()) {
    return mistakes + std::string(texts::ProgressSeparator) + std::to_string(Game->MaxMistakes()) +
           std::string(LimitMistakesText) + turns + std::string(TurnsText);
  }
  return turns + std::string(texts::Space) + std::string(texts::Plural(player.Turns(), TurnWord, TurnsWord)) +
         std::string(StatsSeparator) + mistakes + std::string(MistakesText);
}

void ScoreboardOverlay::Render(platform::RenderBuilder& b) {
  // Render itself does not read Game; that happens in the content callback, which is why Game may
  // be unset while the overlay is closed.
  b.Component<ModalOverlay>(
      {.Open = Open,
       .Label = std::string(texts::ScoresLabel),
       .OnDismiss = OnClose,
       .ChildContent = Content([](platform::RenderBuilder& c, ScoreboardOverlay& self) { self.RenderContent(c); })});
}

void ScoreboardOverlay::RenderContent(platform::RenderBuilder& b, platform::CallSite site) {
  // Decides two things below: a finished game marks no row as current and offers no end-game
  // button.
  const bool finished = Game->Phase() == core::GamePhase::Finished;
  b.OpenElement("div");
  b.Attribute("class", "scoreboard");
  KitText(b, kit::Typo::H6, std::string(Game->Mode() == core::GameMode::Solo ? SoloTitle : texts::ScoresLabel),
          {.Level = ModalOverlay::TitleLevel}, site);
  KitText(b, kit::Typo::Caption,
          std::to_string(Game->TargetCards()) + std::string(TargetSeparator) + std::to_string(Game->QueuedCount()) +
              std::string(QueuedClosing),
          {.Muted = true}, site);
  b.OpenElement("ul");
  b.Attribute("class", "scoreboard-list");
  for (const auto& player : Game->GetStandings()) {
    // The finished test comes first, so the current player is not asked for once the game is over.
    const bool current = !finished && player == Game->CurrentPlayer();
    RenderRow(b, *player, current, site);
  }
  b.CloseElement();
  KitButton(b, {kit::Variant::Filled, kit::Color::Primary, kit::Size::Medium, true}, OnClose, CloseText, false, site);
  // Written after the other calls that share this site, so leaving it out does not shift their
  // order.
  if (!finished) KitButton(b, {.Color = kit::Color::Error, .FullWidth = true}, OnEndGame, EndGameText, false, site);
  b.CloseElement();
}

void ScoreboardOverlay::RenderRow(platform::RenderBuilder& b, const core::Player& player, bool current,
                                  platform::CallSite site) {
  // An empty optional equals no id, so every row starts folded.
  const bool expanded = expanded_player_id_ == player.Id();
  b.OpenElement("li");
  // The player's id, not the row's position, identifies the item, because the standings can change
  // order between renders.
  b.SetKey(player.Id());
  b.Attribute("class", "scoreboard-item");
  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", current ? "scoreboard-row standing-row--marked" : "scoreboard-row");
  b.Attribute("aria-expanded", expanded ? "true" : "false");
  b.OnClick(&ScoreboardOverlay::ToggleRow, player.Id());
  // Every row passes the same site, so the player id is what tells one avatar from another.
  b.Component<InitialsAvatar>(player.Id(), {.Name = player.Name(), .ImageUrl = PhotoUrlFor(player), .Size = 40},
                              site);
  b.OpenElement("span");
  b.Attribute("class", "scoreboard-main");
  b.OpenElement("span");
  b.Attribute("class", "scoreboard-name");
  b.Text(player.Name() + std::string(texts::Space));
  if (current) {
    TextElement(b, "span", "scoreboard-current", CurrentMarker);
  }
  b.CloseElement();
  b.OpenElement("span");
  b.Attribute("class", "progress-track");
  // The bar is only visual; the badge at the end of the row gives the card count as text.
  b.Attribute("aria-hidden", "true");
  b.OpenElement("span");
  b.Attribute("class", "progress-fill");
  b.Attribute("style", ProgressStyle(player));
  b.CloseElement();
  b.CloseElement();
  TextElement(b, "span", "scoreboard-stats", PlayerProgressText(player));
  b.CloseElement();
  WriteCardCountBadge(b, player.CardCount());
  b.CloseElement();
  // The timeline follows the button inside the list item. HTML allows only phrasing content in a
  // button, and the timeline is a list.
  if (expanded) {
    b.OpenElement("div");
    b.Attribute("class", "scoreboard-timeline");
    // Placing and LastResult keep their defaults, so the timeline here has no gap buttons and no
    // marked card.
    b.Component<TimelineView>(player.Id(), {.Cards = player.Cards(), .Owner = player.Name()}, site);
    b.CloseElement();
  }
  b.CloseElement();
}

// Storing a single id is what keeps at most one row open. With A open, a tap on B replaces A, and
// a second tap on B leaves none open.
void ScoreboardOverlay::ToggleRow(const std::string& player_id) {
  if (expanded_player_id_ == player_id) {
    expanded_player_id_.reset();
  } else {
    expanded_player_id_ = player_id;
  }
}

}  // namespace cantivale::ui
