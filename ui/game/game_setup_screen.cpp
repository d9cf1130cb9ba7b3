// The set-up screen's frame: header, game card, footer. The players and
// songs cards are in game_setup_players.cpp and game_setup_songs.cpp.
#include "ui/game/game_setup_screen.hpp"

#include "core/game_session.hpp"
#include "platform/async/task.hpp"
#include "platform/kit/icon_button.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/animated_glyph.hpp"
#include "ui/game/setup_card.hpp"
#include "ui/game/stepper.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view BackLabel = "Back";
constexpr std::string_view PartyTitle = "Party game";
constexpr std::string_view SoloTitle = "Solo game";
constexpr std::string_view GameHeading = "Game";
constexpr std::string_view TargetLabel = "Cards to win";
constexpr std::string_view TargetCaption = "The first timeline to reach this many cards wins.";
constexpr std::string_view FewerCards = "Fewer cards to win";
constexpr std::string_view MoreCards = "More cards to win";
constexpr std::string_view MistakesLabel = "Mistake limit";
constexpr std::string_view NoLimitCaption = "No limit: play until the songs run out.";
constexpr std::string_view LimitCaption = "The game ends at this many mistakes.";
constexpr std::string_view FewerMistakes = "Fewer mistakes allowed";
constexpr std::string_view MoreMistakes = "More mistakes allowed";
constexpr std::string_view NoLimitSymbol = "∞";
constexpr std::string_view NoLimitLabel = "No limit";
constexpr std::string_view StartText = "Start game";
constexpr std::string_view BusyText = "Starting…";

// Wraps label and caption in one block, so that the stepper written after it is a single neighbour
// in the setting row.
void SettingLabel(platform::RenderBuilder& b, std::string_view label, std::string caption,
                  platform::CallSite site = {}) {
  b.OpenElement("div");
  b.Attribute("class", "setting-label");
  KitText(b, kit::Typo::Subtitle2, std::string(label), {}, site);
  KitText(b, kit::Typo::Caption, std::move(caption), {.Muted = true}, site);
  b.CloseElement();
}

}  // namespace

// The calls follow the order on the page. The photo sheet is written on each render, open or not,
// because its overlay takes the open state as a parameter.
void GameSetupScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "game-setup");
  RenderHeader(b);
  RenderPlayersCard(b);
  RenderSongsCard(b);
  RenderGameCard(b);
  RenderFooter(b);
  RenderPhotoSheet(b);
  b.CloseElement();
}

void GameSetupScreen::RenderHeader(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("header");
  b.Attribute("class", "game-header");
  b.Component<kit::IconButton>({.Icon = "arrow_back", .AriaLabel = std::string(BackLabel), .OnClick = OnBack}, site);
  KitText(b, kit::Typo::H6, std::string(IsParty() ? PartyTitle : SoloTitle),
          {.Title = true, .Class = "game-header-title"}, site);
  b.CloseElement();
}

// The card opened by OpenSetupCard is closed by the last CloseElement here, after the optional
// mistakes row.
void GameSetupScreen::RenderGameCard(platform::RenderBuilder& b, platform::CallSite site) {
  OpenSetupCard(b, GameHeading);
  b.OpenElement("div");
  b.Attribute("class", "setting-row");
  b.Component<AnimatedGlyph>({.VariantA = true, .VariantC = false}, site);
  SettingLabel(b, TargetLabel, std::string(TargetCaption), site);
  const int target = Setup->TargetCards;
  // The buttons are disabled at the same bounds to which ChangeTargetCards clamps, so an enabled
  // button always has a step to make. Comparing with <= and >= also covers a value already outside
  // the range.
  WriteStepper(b,
               {.Value = std::to_string(target),
                .MinusLabel = std::string(FewerCards),
                .PlusLabel = std::string(MoreCards),
                .MinusDisabled = target <= core::GameSession::FewestTargetCards,
                .PlusDisabled = target >= core::GameSession::MostTargetCards,
                .OnMinus = Callback(&GameSetupScreen::ChangeTargetCards, -1),
                .OnPlus = Callback(&GameSetupScreen::ChangeTargetCards, +1)},
               site);
  b.CloseElement();
  // Only solo games show this row; in other modes MaxMistakes keeps its value in the set-up
  // without being offered.
  if (Setup->Mode == core::GameMode::Solo) {
    const int mistakes = Setup->MaxMistakes;
    // Zero means no limit, not that no mistake is allowed.
    const bool no_limit = mistakes == 0;
    b.OpenElement("div");
    b.Attribute("class", "setting-row");
    SettingLabel(b, MistakesLabel, std::string(no_limit ? NoLimitCaption : LimitCaption), site);
    // No limit is the top end of this stepper although it is stored as 0, so plus is disabled
    // there and minus stays enabled to return to the highest number. That is why minus tests for
    // exactly 1: with <= 1 a player could never leave no limit. The symbol comes with a label in
    // words, while a plain number needs none.
    WriteStepper(b,
                 {.Value = no_limit ? std::string(NoLimitSymbol) : std::to_string(mistakes),
                  .ValueLabel = no_limit ? core::Text(NoLimitLabel) : std::nullopt,
                  .MinusLabel = std::string(FewerMistakes),
                  .PlusLabel = std::string(MoreMistakes),
                  .MinusDisabled = mistakes == 1,
                  .PlusDisabled = no_limit,
                  .OnMinus = Callback(&GameSetupScreen::ChangeMaxMistakes, -1),
                  .OnPlus = Callback(&GameSetupScreen::ChangeMaxMistakes, +1)},
                 site);
    b.CloseElement();
  }
  b.CloseElement();
}

void GameSetupScreen::RenderFooter(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("footer");
  b.Attribute("class", "setup-footer");
  // CanStart is false while Busy, so the busy text never appears on an enabled button.
  KitButton(b, ButtonLook::PrimaryAction(), OnStart, Busy ? BusyText : StartText, !CanStart(), site);
  // The hint can warn while the button stays enabled. With 4 valid players, a target of 10 and 12
  // matching songs, RequiredSongs is 14, so StartHint says the songs may run short, yet CanStart
  // only asks for more songs than players. With 4 songs both agree that the game cannot start. The
  // aria-live attribute has screen readers announce a changed hint without interrupting.
  KitText(
      b, kit::Typo::Caption, StartHint(),
      {.Align = kit::Align::Center, .Muted = true, .Class = "setup-hint", .Attributes = {{"aria-live", "polite"}}},
      site);
  b.CloseElement();
}

}  // namespace cantivale::ui
