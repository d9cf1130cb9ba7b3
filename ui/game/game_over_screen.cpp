/*
 * Builds the results page of a game in three parts: a hero section, the standings or a timeline,
 * and a footer. The hero takes the first case that fits: a winner in either mode, then solo
 * without a winner, then the rest. OutOfSongs changes only the headline of a game without a
 * winner, and the mode alone picks the middle part. Game must be set and a solo game must have at
 * least one player, because both are dereferenced without a check.
 */
#include "ui/game/game_over_screen.hpp"

#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/game/player_badges.hpp"
#include "ui/game/timeline_view.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view SoloWinHeadline = "You reached the target!";
constexpr std::string_view PartyWinClosing = " wins!";
constexpr std::string_view WinCardsText = " cards";
constexpr std::string_view WinMistakesSeparator = " · ";
constexpr std::string_view SoloOutOfSongs = "Out of songs";
constexpr std::string_view SoloGameOver = "Game over";
constexpr std::string_view SoloLineLeadIn = "You placed ";
constexpr std::string_view CardWord = "card";
constexpr std::string_view CardsWord = "cards";
constexpr std::string_view SoloLineConnector = " in ";
constexpr std::string_view TurnWord = "turn";
constexpr std::string_view TurnsWord = "turns";
constexpr std::string_view PartyOutOfSongs = "Out of songs: no winner";
constexpr std::string_view PartyNoWinner = "No winner this time";
constexpr std::string_view PlayAgainText = "Play again";
constexpr std::string_view HomeText = "Home";

// The printed number is also the one that picks the noun's form, so the two cannot disagree: 3
// with "turn" and "turns" reads "3 turns".
std::string Words(int n, std::string_view singular, std::string_view plural) {
  return std::to_string(n) + std::string(texts::Space) + std::string(texts::Plural(n, singular, plural));
}

void HeroIcon(platform::RenderBuilder& b, std::string name, platform::CallSite site = {}) {
  b.Component<kit::Icon>({.Name = std::move(name), .Size = kit::Size::Large, .Class = "game-over-icon"}, site);
}

}  // namespace

void GameOverScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "game-over");
  b.OpenElement("section");
  b.Attribute("class", "game-over-hero");
  // The winner is tested before anything else, so a game won with its last song still shows the
  // win even if OutOfSongs is set.
  if (Game->Winner()) {
    RenderWinner(b, *Game->Winner());
  } else if (Game->Mode() == core::GameMode::Solo) {
    RenderSoloWithoutWinner(b, *Game->Players().front());
  } else {
    HeroIcon(b, "handshake");
    KitText(b, kit::Typo::H4, std::string(OutOfSongs ? PartyOutOfSongs : PartyNoWinner), {.Title = true});
  }
  b.CloseElement();
  // Independent of the hero above: a solo player sees the timeline after a win as well as after a
  // loss.
  if (Game->Mode() == core::GameMode::Party) {
    RenderStandings(b);
  } else {
    const auto& player = *Game->Players().front();
    b.Component<TimelineView>({.Cards = player.Cards(), .Owner = player.Name()});
  }
  RenderFooter(b);
  b.CloseElement();
}

// The player's id is the component's key, which ties the avatar to the player and not to its place
// on the page. Callers choose the size: 96 in the hero, 36 in a standings row.
void GameOverScreen::RenderAvatar(platform::RenderBuilder& b, const core::Player& player, int size,
                                  platform::CallSite site) {
  b.Component<InitialsAvatar>(player.Id(), {.Name = player.Name(), .ImageUrl = PhotoUrlFor(player), .Size = size},
                              site);
}

void GameOverScreen::RenderWinner(platform::RenderBuilder& b, const core::Player& winner, platform::CallSite site) {
  const bool solo = Game->Mode() == core::GameMode::Solo;
  HeroIcon(b, "emoji_events", site);
  RenderAvatar(b, winner, 96, site);
  KitText(b, kit::Typo::H4, solo ? std::string(SoloWinHeadline) : winner.Name() + std::string(PartyWinClosing),
          {.Title = true}, site);
  // With 10 cards and 2 mistakes, a party winner's line starts "10 cards" and ends there, while a
  // solo winner's goes on with " · 2" and the word for mistakes. The closing period is added once,
  // after both cases.
  std::string line = std::to_string(winner.CardCount()) + std::string(WinCardsText);
  if (solo) {
    line += std::string(WinMistakesSeparator) + std::to_string(winner.Mistakes()) + std::string(texts::Space) +
            std::string(texts::MistakesWord);
  }
  KitText(b, kit::Typo::Body1, line + std::string(texts::Period), {}, site);
}

void GameOverScreen::RenderSoloWithoutWinner(platform::RenderBuilder& b, const core::Player& player,
                                             platform::CallSite site) {
  RenderAvatar(b, player, 96, site);
  KitText(b, kit::Typo::H4, std::string(OutOfSongs ? SoloOutOfSongs : SoloGameOver), {.Title = true}, site);
  KitText(b, kit::Typo::Body1,
          std::string(SoloLineLeadIn) + Words(player.CardCount(), CardWord, CardsWord) +
              std::string(SoloLineConnector) + Words(player.Turns(), TurnWord, TurnsWord) +
              std::string(texts::Period),
          {}, site);
}

void GameOverScreen::RenderStandings(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("ol");
  b.Attribute("class", "game-over-standings");
  // Places are counted from the order GetStandings returns, so players who are level still get
  // different numbers.
  int position = 0;
  for (const auto& player : Game->GetStandings()) {
    ++position;
    b.OpenElement("li");
    // Keyed by player, so that a row is matched to the same player if the order changes between
    // renders.
    b.SetKey(player->Id());
    // Compares the player handles themselves, not names or scores, so a player with the same name
    // as the winner is not marked. Without a winner no row matches.
    b.Attribute("class", player == Game->Winner() ? "standing-row standing-row--marked" : "standing-row");
    TextElement(b, "span", "standing-position", std::to_string(position));
    RenderAvatar(b, *player, 36, site);
    TextElement(b, "span", "standing-name", player->Name());
    TextElement(b, "span", "standing-mistakes",
                std::to_string(player->Mistakes()) + std::string(texts::Space) + std::string(texts::MistakesWord));
    WriteCardCountBadge(b, player->CardCount());
    b.CloseElement();
  }
  b.CloseElement();
}

void GameOverScreen::RenderFooter(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("footer");
  b.Attribute("class", "game-over-footer");
  // The false in both calls is the argument with which the set-up screen disables its start
  // button; here both buttons stay enabled.
  KitButton(b, ButtonLook::PrimaryAction(), OnPlayAgain, PlayAgainText, false, site);
  KitButton(b, ButtonLook::QuietAction(), OnHome, HomeText, false, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
