/*
 * Draws the pause before a turn from its parameters alone: a header with quit and scores buttons,
 * the player with their progress, and the play button. The two text helpers choose between solo
 * and party wording, and Render puts their results in place. The buttons only invoke the owner's
 * callbacks, and the owner signals loading by setting Busy. Player must be set, because Render and
 * the helpers read it without a check.
 */
#include "ui/game/turn_start_screen.hpp"

#include "platform/kit/icon_button.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/animated_glyph.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view TurnLabel = "Turn ";
constexpr std::string_view RoundLabel = "Round ";
constexpr std::string_view LivesConnector = " cards, ";
constexpr std::string_view LifeWord = "life";
constexpr std::string_view LivesWord = "lives";
constexpr std::string_view LivesClosing = " left";
constexpr std::string_view SoloLeadIn = "Your turn, ";
constexpr std::string_view PartyLeadIn = "Up next: ";
constexpr std::string_view QuitLabel = "Quit the game";
constexpr std::string_view PlayLabel = "Play the song";
constexpr std::string_view BusyCaption = "Loading the song…";
constexpr std::string_view IdleCaption = "Pass the phone, then tap play to hear the song.";

}  // namespace

// Solo counts the turn about to start, so a player with 3 turns sees "Turn 4". Party shows the
// round as given.
std::string TurnStartScreen::HeaderText() const {
  if (Solo) return std::string(TurnLabel) + std::to_string(Player->Turns() + 1);
  return std::string(RoundLabel) + std::to_string(Round);
}

// Lives are added only when the game is solo and a number is present. The test is for presence,
// not value, so 0 lives left is still shown. With 1 life the text ends in "1 life left", with 2 in
// "2 lives left".
std::string TurnStartScreen::ProgressText() const {
  const std::string cards =
      std::to_string(Player->CardCount()) + std::string(texts::ProgressSeparator) + std::to_string(TargetCards);
  if (!(Solo && LivesLeft)) return cards + std::string(texts::CardsClosing);
  return cards + std::string(LivesConnector) + std::to_string(*LivesLeft) + std::string(texts::Space) +
         std::string(texts::Plural(*LivesLeft, LifeWord, LivesWord)) + std::string(LivesClosing);
}

void TurnStartScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "turn-start");

  b.OpenElement("header");
  b.Attribute("class", "game-header");
  b.Component<kit::IconButton>({.Icon = "close", .AriaLabel = std::string(QuitLabel), .OnClick = OnQuit});
  KitText(b, kit::Typo::Subtitle2, HeaderText(), {.Class = "game-header-title"});
  b.Component<kit::IconButton>({.Icon = std::string(texts::ScoresIcon),
                                .AriaLabel = std::string(texts::ScoresLabel),
                                .OnClick = OnShowScores});
  b.CloseElement();

  b.OpenElement("div");
  b.Attribute("class", "turn-start-centre");
  b.Component<InitialsAvatar>({.Name = Player->Name(), .ImageUrl = PhotoUrl, .Size = 84});
  KitText(b, kit::Typo::H4, std::string(Solo ? SoloLeadIn : PartyLeadIn) + Player->Name(), {.Title = true});
  KitText(b, kit::Typo::Body1, ProgressText());
  b.CloseElement();

  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", "turn-start-play");
  // The button holds just a glyph and no text, so this label gives it its accessible name.
  b.Attribute("aria-label", PlayLabel);
  b.Attribute("disabled", Busy);
  // While busy the button gets no handler in addition to being disabled, so a tap on it cannot ask
  // for a second draw.
  if (!Busy) b.OnClick(OnDraw);
  b.Component<AnimatedGlyph>();
  b.CloseElement();

  // The caption explains the disabled button while loading and otherwise tells the group what to
  // do next.
  KitText(b, kit::Typo::Body2, std::string(Busy ? BusyCaption : IdleCaption), {.Align = kit::Align::Center});
  b.CloseElement();
}

}  // namespace cantivale::ui
