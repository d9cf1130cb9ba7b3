/*
 * Tests the timeline view, which lays out cards as list items and, depending on its parameters,
 * adds gap buttons for placing or shows the outcome of the last placement. The tests build cards
 * from plain years, render the view directly and compare the list items, their classes and their
 * labels. Gap indexes count from 0 before the first card up to the number of cards after the last
 * one.
 */
#include "ui/game/timeline_view.hpp"

#include <gtest/gtest.h>

#include "core/guid.hpp"
#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/unit/ui/game/game_fixtures.hpp"

namespace cantivale::ui {
namespace {

using test_support::Card;

// Keeps the given order and doesn't sort, so pass the years in ascending order. Equal years give
// equal titles, which leaves the song id to tell such cards apart.
std::vector<core::TimelineCard> Cards(const std::vector<int>& years) {
  std::vector<core::TimelineCard> cards;
  for (int year : years) cards.push_back(Card(year, "Song of " + std::to_string(year)));
  return cards;
}

std::vector<std::string> Texts(const std::vector<platform::RenderedElement>& elements) {
  std::vector<std::string> texts;
  for (const auto& element : elements) texts.push_back(element.TextContent());
  return texts;
}

TEST(TimelineViewTest, PlacingShowsOneLabelledGapMoreThanCards) {
  struct Case {
    std::vector<int> years;
    std::vector<std::string> labels;
  };
  // N cards give N + 1 gaps. An empty timeline has one gap without a year to refer to, the first
  // and last gaps name one neighbour, and inner gaps name both.
  const std::vector<Case> cases = {
      {{}, {"Place it here"}},
      {{1980}, {"Before 1980", "After 1980"}},
      {{1975, 1990, 2005}, {"Before 1975", "Between 1975 and 1990", "Between 1990 and 2005", "After 2005"}},
  };
  for (const auto& c : cases) {
    platform::TestRenderer r;
    r.Render<TimelineView>({.Cards = Cards(c.years), .Placing = true});
    EXPECT_EQ(Texts(r.FindAll("li.timeline-gap button")), c.labels);
  }
}

TEST(TimelineViewTest, ChosenGapIsTheOnlyPressedOneAndATapReportsItsIndex) {
  platform::TestRenderer r;
  std::vector<int> chosen;
  // Slot 0 is preselected to show that the first gap counts as a choice and isn't taken for none.
  r.Render<TimelineView>({.Cards = Cards({1975, 1990}),
                          .Owner = "Ann",
                          .Placing = true,
                          .SelectedSlot = 0,
                          .OnSelect = platform::TestCallback<int>([&](int gap) { chosen.push_back(gap); })});
  EXPECT_EQ(r.Find("ol.timeline").GetAttribute("aria-label"), "Ann’s timeline");
  auto gaps = r.FindAll("button.timeline-gap-button");
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_EQ(gaps[0].GetAttribute("aria-pressed"), "true");
  EXPECT_EQ(gaps[1].GetAttribute("aria-pressed"), "false");
  EXPECT_EQ(r.FindAll("button.timeline-gap-button--selected").size(), 1u);
  // The tap reports index 2, the gap after the last of two cards, independent of the preselected
  // slot.
  r.Click(gaps[2]);
  EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST(TimelineViewTest, WrongPlacementShowsTheCardAtTheChosenGapAndMarksNoCard) {
  platform::TestRenderer r;
  auto cards = Cards({1975, 1990, 2005});
  // Gap 2 lies after two cards, so the misplaced card becomes item 2, between 1990 and 2005,
  // although 1960 belongs at the front. The view shows where it was put. The result's player may
  // be null here, as the cards come in separately.
  r.Render<TimelineView>(
      {.Cards = cards, .LastResult = core::PlacementResult{nullptr, Card(1960, "Misplaced"), 2, false}});
  auto items = r.FindAll("ol.timeline li");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2].GetAttribute("class"), "timeline-wrong-card");
  EXPECT_EQ(items[2].Find(".timeline-year").TextContent(), "1960");
  EXPECT_EQ(items[2].Find(".timeline-title").TextContent(), "Misplaced");
  EXPECT_TRUE(r.FindAll("li.timeline-card--placed").empty());
  // Placing is not set, so a shown result comes without gap buttons.
  EXPECT_TRUE(r.FindAll("button").empty());
}

TEST(TimelineViewTest, RightPlacementMarksOnlyTheCardOfThatSong) {
  platform::TestRenderer r;
  // Both cards share year and title, so a mark based on either would hit both. The result refers
  // to the second card.
  auto cards = Cards({1990, 1990});
  r.Render<TimelineView>({.Cards = cards, .LastResult = core::PlacementResult{nullptr, cards[1], 1, true}});
  auto items = r.FindAll("li.timeline-card");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].GetAttribute("class"), "timeline-card") << "same year, other song";
  EXPECT_EQ(items[1].GetAttribute("class"), "timeline-card timeline-card--placed");
}

TEST(TimelineViewTest, CardsAreKeyedBySongAndTheirTextsEscaped) {
  platform::TestRenderer r;
  auto cards = Cards({1999});
  // The title looks like markup on purpose. It must come back as literal text and must not create
  // a b element.
  cards[0].Title = "<b>Loud</b>";
  r.Render<TimelineView>({.Cards = cards});
  // The key comes from the song id, which stays the same when a card moves to another position in
  // the list.
  EXPECT_EQ(r.Find("li.timeline-card").GetAttribute("data-key"), core::GuidText(cards[0].SongId));
  EXPECT_EQ(r.Find(".timeline-title").TextContent(), "<b>Loud</b>");
  EXPECT_TRUE(r.FindAll("b").empty());
}

}  // namespace
}  // namespace cantivale::ui
