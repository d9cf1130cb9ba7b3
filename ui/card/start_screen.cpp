/*
 * Draws the ways to play from a constant table and reports the tapped one through OnPick, without
 * remembering it. One loop in Render writes all the option buttons, so their structure and handler
 * are the same and only the table data differs. Going back is possible from two places, the header
 * button and the service button in the footer, and both raise OnBack.
 */
#include "ui/card/start_screen.hpp"

#include "platform/async/task.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/icon.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/card/screen_header.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

// One option button: the value it reports, its icon name and its text as ready markup. The text is
// fixed at compile time, so nothing from a user or a server passes through it.
struct OptionRow {
  StartOption Option;
  const char* Icon;
  platform::FixedMarkup Text;
};

// Shown in this order whatever the numbering of the options.
constexpr OptionRow kRows[] = {
    {StartOption::PartyGame, "groups",
     "<span class=\"card-option-text\"><strong>Party game</strong>"
     "<span>Two to ten players race to build their timelines.</span></span>"},
    {StartOption::SoloGame, "person",
     "<span class=\"card-option-text\"><strong>Solo game</strong>"
     "<span>Build your own timeline, one song at a time.</span></span>"},
    {StartOption::ScanCards, "qr_code_scanner",
     "<span class=\"card-option-text\"><strong>Scan cards</strong>"
     "<span>Play the printed song cards with your phone.</span></span>"},
};

}  // namespace

void StartScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("section");
  b.Attribute("class", "card-screen card-start");

  ScreenHeader(b, "arrow_back", "Back to music services", OnBack, HeaderSide::Start);

  b.OpenElement("div");
  b.Attribute("class", "card-title-block");
  KitText(b, kit::Typo::H4, "How do you want to play?", {.Title = true});
  KitText(b, kit::Typo::Body1, "Pick a game, or scan the song cards you have.");
  b.CloseElement();

  b.OpenElement("div");
  b.Attribute("class", "card-option-list");
  // A new row in the table is enough to get a working button here, but the owner's OnPick handler
  // must know its option.
  for (const OptionRow& row : kRows) {
    b.OpenElement("button");
    b.Attribute("type", "button");
    b.Attribute("class", "card-option-row");
    // The lambda captures nothing: the screen and the option arrive as arguments, so the same
    // handler serves every row and takes its value from row.Option.
    b.OnClick([](StartScreen& self,
                 StartOption option) -> platform::Task<void> { co_await self.OnPick.InvokeAsync(option); },
              row.Option);
    b.OpenElement("span");
    b.Attribute("class", "card-option-icon");
    b.Component<kit::Icon>({.Name = row.Icon});
    b.CloseElement();
    // Writes title and description together; the icons before and after stay separate components.
    b.Markup(row.Text);
    b.Component<kit::Icon>({.Name = "chevron_right", .Class = "card-option-chevron"});
    b.CloseElement();
  }
  b.CloseElement();

  b.OpenElement("footer");
  b.Attribute("class", "card-start-footer");
  KitText(b, kit::Typo::Caption, "Songs play the way you chose. You can change it any time.",
          {.Align = kit::Align::Center});
  // The service name is handed to the fragment as an argument, not captured. It is written with
  // Text because it is data, while Markup is kept for the constant icon. A service called
  // "Example" gives "Playing with Example"; without a name only the lead-in remains.
  b.Component<kit::Button>(
      {.Variant = kit::Variant::Text,
       .Size = kit::Size::Small,
       .OnClick = OnBack,
       .ChildContent = platform::RenderFragment(
           [](platform::RenderBuilder& c, const std::string& name) {
             c.Text(std::string(ServiceLeadIn) + name);
             c.Markup(
                 "<span class=\"material-symbols-outlined card-inline-icon\" aria-hidden=\"true\">expand_more</span>");
           },
           Service.Name.value_or(""))});
  b.CloseElement();

  b.CloseElement();
}

}  // namespace cantivale::ui
