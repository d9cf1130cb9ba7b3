// The set-up screen's songs card: the catalogue's loading and failure states,
// the year range with its decade chips, and the tag chips.
#include "platform/async/task.hpp"
#include "platform/kit/button.hpp"
#include "platform/kit/progress_circular.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_setup_screen.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/game/setup_card.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

namespace kit = platform::kit;

constexpr std::string_view SongsHeading = "Songs";
constexpr std::string_view RetryText = "Try again";
constexpr std::string_view YearsLabel = "Years";
constexpr std::string_view FromLabel = "From year";
constexpr std::string_view ToLabel = "To year";
constexpr std::string_view AnyYear = "Any";
constexpr std::string_view TagsLabel = "Tags";
constexpr std::string_view ClearText = "Clear";
constexpr std::string_view ShowFewerText = "Show fewer";
// Joined around the number of tags, hence the inner spaces: 30 tags read "Show all 30 tags".
constexpr std::string_view ShowAllLeadIn = "Show all ";
constexpr std::string_view ShowAllClosing = " tags";
constexpr std::string_view NoTagFilter = "No tag filter: songs of every tag can come up.";
constexpr std::string_view TagFilter = "Only songs with the selected tags come up.";

// The selected class repeats the base one, since a chip gets one of these two strings as its whole
// class attribute.
constexpr std::string_view ChipClass = "chip";
constexpr std::string_view SelectedChipClass = "chip chip--selected";

// Serves both text buttons of the tag group, Clear and the show-all toggle, so that they differ
// only in label, class and handler.
void SmallTextButton(platform::RenderBuilder& b, std::string label, std::string style_class,
                     const platform::EventCallback<>& on_click, platform::CallSite site = {}) {
  b.Component<kit::Button>({.Size = kit::Size::Small,
                            .Class = std::move(style_class),
                            .OnClick = on_click,
                            .ChildContent = TextFragment(label)},
                           site);
}

}  // namespace

// Chooses the card's body by Catalog: without one, the loading or failure state stands in for the
// filters, so RenderTagGroup can dereference Catalog unchecked.
void GameSetupScreen::RenderSongsCard(platform::RenderBuilder& b, platform::CallSite site) {
  OpenSetupCard(b, SongsHeading);
  if (!Catalog) {
    RenderCatalogState(b, site);
  } else {
    RenderYearGroup(b, site);
    // RenderTagGroup also dereferences Tags without a check, so this test must come first. It
    // leaves out the whole group, heading included, when the catalogue has no tags.
    if (Catalog->Tags && !Catalog->Tags->empty()) RenderTagGroup(b, site);
  }
  // Closes the card element that OpenSetupCard left open.
  b.CloseElement();
}

void GameSetupScreen::RenderCatalogState(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "catalog-state");
  // Catalog is absent both while loading and after a failure, and only CatalogError tells the two
  // apart: an error still set during a retry keeps the message up instead of the spinner.
  if (CatalogError) {
    KitText(b, kit::Typo::Body2, *CatalogError, {}, site);
    KitButton(b, {.Variant = kit::Variant::Outlined}, OnRetryCatalog, RetryText, false, site);
  } else {
    b.Component<kit::ProgressCircular>({.Color = kit::Color::Primary, .Indeterminate = true}, site);
    KitText(b, kit::Typo::Body2, std::string(texts::LoadingCatalog), {.Muted = true}, site);
  }
  b.CloseElement();
}

// Writes plain elements only, so it takes no call site. The current year is compared with the
// options as text, and an empty text marks Any; a year that is not in the list marks no option.
void GameSetupScreen::RenderYearSelect(platform::RenderBuilder& b, std::string_view label, std::optional<int> value,
                                       const std::vector<int>& years,
                                       platform::EventCallback<std::string> on_change) {
  const std::string selected = FormatOptionalYear(value);
  b.OpenElement("select");
  b.Attribute("class", "year-select");
  b.Attribute("aria-label", label);
  b.OnChange(std::move(on_change));
  b.OpenElement("option");
  // Given explicitly because an HTML option without a value reports its own text: the change
  // handler would get "Any" instead of an empty string.
  b.Attribute("value", "");
  b.Attribute("selected", selected.empty());
  b.Text(AnyYear);
  b.CloseElement();
  for (int year : years) {
    const std::string text = std::to_string(year);
    b.OpenElement("option");
    b.Attribute("value", text);
    b.Attribute("selected", text == selected);
    b.Text(text);
    b.CloseElement();
  }
  b.CloseElement();
}

void GameSetupScreen::RenderYearGroup(platform::RenderBuilder& b, platform::CallSite site) {
  b.OpenElement("div");
  b.Attribute("class", "filter-group");
  KitText(b, kit::Typo::Subtitle2, std::string(YearsLabel), {}, site);
  b.OpenElement("div");
  b.Attribute("class", "year-range");
  // Both selects take their value from Setup, so a new choice becomes the marked option only when
  // the page passes the edited set-up back.
  RenderYearSelect(b, FromLabel, Setup->YearFrom, YearFromOptions(), Callback(&GameSetupScreen::SetYearFrom));
  b.Markup("<span class=\"year-range-dash\" aria-hidden=\"true\">–</span>");
  RenderYearSelect(b, ToLabel, Setup->YearTo, YearToOptions(), Callback(&GameSetupScreen::SetYearTo));
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "chips decade-chips");
  for (const auto& option : DecadeOptions()) {
    const bool selected = IsSelectedDecade(option);
    b.OpenElement("button");
    b.Attribute("type", "button");
    b.Attribute("class", selected ? SelectedChipClass : ChipClass);
    // A chip is a toggle: assistive technology hears which range is on, as with the tag chips.
    b.Attribute("aria-pressed", selected ? "true" : "false");
    b.OnClick(&GameSetupScreen::SelectDecade, option);
    b.Text(option.Label.value_or(""));
    b.CloseElement();
  }
  b.CloseElement();
  b.CloseElement();
}

void GameSetupScreen::RenderTagGroup(platform::RenderBuilder& b, platform::CallSite site) {
  // Counts the catalogue's tags, not the visible ones: it decides whether the toggle exists and is
  // the number in its label.
  const int tag_count = static_cast<int>(Catalog->Tags->size());
  b.OpenElement("div");
  b.Attribute("class", "filter-group");
  b.OpenElement("div");
  b.Attribute("class", "filter-group-header");
  KitText(b, kit::Typo::Subtitle2, std::string(TagsLabel), {}, site);
  // Shown only while there is a selection to clear.
  if (!Setup->Tags.empty())
    SmallTextButton(b, std::string(ClearText), "tags-clear", Callback(&GameSetupScreen::ClearTags), site);
  b.CloseElement();
  b.OpenElement("div");
  b.Attribute("class", "chips tag-chips");
  for (const auto& tag : VisibleTags()) {
    const std::string key = tag.Key.value_or("");
    const bool selected = Setup->Tags.contains(key);
    b.OpenElement("button");
    // The visible tags change as the list opens, closes or gains a selected tag, so a button is
    // identified by its tag rather than by its place.
    b.SetKey(key);
    b.Attribute("type", "button");
    b.Attribute("class", selected ? SelectedChipClass : ChipClass);
    // Written out as "false" too, because a button without aria-pressed is announced as a plain
    // button, not as a toggle that is off.
    b.Attribute("aria-pressed", selected ? "true" : "false");
    b.OnClick(&GameSetupScreen::ToggleTag, key);
    b.Text(tag.Name.value_or(""));
    TextElement(b, "small", "chip-count", std::to_string(tag.Count));
    b.CloseElement();
  }
  b.CloseElement();
  // With exactly 12 tags the collapsed list is already complete, so the toggle starts at 13.
  if (tag_count > CollapsedTagCount) {
    SmallTextButton(b,
                    show_all_tags_
                        ? std::string(ShowFewerText)
                        : std::string(ShowAllLeadIn) + std::to_string(tag_count) + std::string(ShowAllClosing),
                    "tags-toggle", Callback(&GameSetupScreen::ToggleShowAllTags), site);
  }
  KitText(b, kit::Typo::Caption, std::string(Setup->Tags.empty() ? NoTagFilter : TagFilter), {.Muted = true}, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
