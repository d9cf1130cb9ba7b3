/*
 * Writes a timeline as one ordered list by walking its gaps and cards together. Each pass handles
 * gap i and then card i, with a last pass for the gap after the final card. While placing, a gap
 * is a button that reports its index through OnSelect; otherwise a wrong result fills the gap that
 * was chosen. The selected gap and the result come from the parameters, so the view holds no state
 * of its own.
 */
#include "ui/game/timeline_view.hpp"

#include "core/guid.hpp"
#include "platform/async/task.hpp"
#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

namespace {

constexpr std::string_view OwnerClosing = "’s timeline";
constexpr std::string_view OnlyGap = "Place it here";
constexpr std::string_view BeforeGap = "Before ";
constexpr std::string_view AfterGap = "After ";
constexpr std::string_view BetweenGap = "Between ";
constexpr platform::FixedMarkup WrongMark = "<span class=\"timeline-wrong-mark\" aria-label=\"wrong place\">✕</span>";

// Year, then title and artist: the same elements for a placed and a wrong card.
void RenderCardBody(platform::RenderBuilder& b, const core::TimelineCard& card) {
  TextElement(b, "span", "timeline-year", std::to_string(card.Year));
  b.OpenElement("div");
  b.Attribute("class", "timeline-song");
  TextElement(b, "span", "timeline-title", card.Title.value_or(""));
  TextElement(b, "span", "timeline-artist", card.Artist.value_or(""));
  b.CloseElement();
}

}  // namespace

// Expects a gap from 0 to n. For cards from 1975 and 1988, gap 0 reads "Before 1975", gap 2 "After
// 1988", and gap 1 names both years. The empty case must come first, as front() and back() need at
// least one card.
std::string TimelineView::GapLabel(int gap) const {
  const int n = static_cast<int>(Cards.size());
  if (n == 0) return std::string(OnlyGap);
  if (gap == 0) return std::string(BeforeGap) + std::to_string(Cards.front().Year);
  if (gap == n) return std::string(AfterGap) + std::to_string(Cards.back().Year);
  return std::string(BetweenGap) + std::to_string(Cards[gap - 1].Year) + std::string(texts::YearsConnector) +
         std::to_string(Cards[gap].Year);
}

void TimelineView::Render(platform::RenderBuilder& b) {
  const int n = static_cast<int>(Cards.size());
  // Without a result this is false, and so is just_placed below, so nothing is marked.
  const bool wrong = LastResult && !LastResult->Correct;
  b.OpenElement("ol");
  b.Attribute("class", "timeline");
  b.Attribute("aria-label", Owner + std::string(OwnerClosing));
  for (int i = 0; i <= n; ++i) {
    if (Placing) {
      const bool selected = SelectedSlot == i;
      b.OpenElement("li");
      // The prefix keeps gap keys apart from the song ids and the "wrong" key used by their
      // siblings.
      b.SetKey("gap-" + std::to_string(i));
      b.Attribute("class", "timeline-gap");
      b.OpenElement("button");
      b.Attribute("type", "button");
      b.Attribute("class", selected ? "timeline-gap-button timeline-gap-button--selected" : "timeline-gap-button");
      b.Attribute("aria-pressed", selected ? "true" : "false");
      // The index travels as the handler's argument, so each button reports its own gap.
      b.OnClick([](TimelineView& self, int gap) { return self.OnSelect.InvokeAsync(gap); }, i);
      b.Text(GapLabel(i));
      b.CloseElement();
      b.CloseElement();
    } else if (wrong && LastResult->Position == i) {
      // Reached only when not placing, so gap buttons take precedence over an earlier wrong
      // result. A position of n puts the card after the last one.
      b.OpenElement("li");
      b.SetKey("wrong");
      b.Attribute("class", "timeline-wrong-card");
      RenderCardBody(b, LastResult->Card);
      b.Markup(WrongMark);
      b.CloseElement();
    }
    // The pass with i equal to n exists for the closing gap; going on would read past the end of
    // Cards.
    if (i == n) break;
    const auto& card = Cards[i];
    // The new card is recognised by its song id, so the mark does not depend on the result's
    // position.
    const bool just_placed = LastResult && LastResult->Correct && LastResult->Card.SongId == card.SongId;
    b.OpenElement("li");
    b.SetKey(core::GuidText(card.SongId));
    b.Attribute("class", just_placed ? "timeline-card timeline-card--placed" : "timeline-card");
    RenderCardBody(b, card);
    b.CloseElement();
  }
  b.CloseElement();
}

}  // namespace cantivale::ui
