/*
 * Tests how the song filters of the game setup screen turn a catalogue into decade chips, year
 * selects and tag chips, and how user input flows back into the setup. A test fills the catalogue
 * first, calls Show, then clicks or changes elements and reads both the rendered markup and the
 * stored setup. The fixture's change counter shows which actions count as edits.
 */
#include <gtest/gtest.h>

#include "tests/unit/ui/game/game_setup_fixture.hpp"
#include "ui/game/game_setup_screen.hpp"

namespace cantivale::ui {
namespace {

// GoogleTest builds a fresh fixture object for each test, so catalogue edits, setup values and
// counters don't carry over from one test to the next.
class GameSetupSongsTest : public testing::Test, protected test_support::GameSetupFixture {
 protected:
  void WithDecades(std::vector<core::DecadeCount> decades) { catalog.Decades = core::MakeList(std::move(decades)); }

  // Makes tag1 to tagN in ascending order with the tag number as its song count, so a count found
  // in the markup identifies the tag: "15" can come from tag15 alone.
  void WithTags(int count) {
    std::vector<core::TagCount> tags;
    for (int i = 1; i <= count; ++i) tags.push_back({"tag" + std::to_string(i), "Tag " + std::to_string(i), i});
    catalog.Tags = core::MakeList(std::move(tags));
  }

  std::vector<std::string> ChipTexts(std::string_view selector) {
    std::vector<std::string> texts;
    for (const auto& chip : r.FindAll(selector)) texts.push_back(chip.TextContent());
    return texts;
  }

  // Index 0 is the lower bound's select and index 1 the upper one's. Each option must carry a
  // value attribute, since the result is dereferenced directly; the option that clears the bound
  // has an empty value.
  std::vector<std::string> OptionValues(int select) {
    std::vector<std::string> values;
    for (const auto& option : r.FindAll("select.year-select")[select].FindAll("option")) {
      values.push_back(*option.GetAttribute("value"));
    }
    return values;
  }

  // These helpers query the markup on each call, so a check after a click reads the current render
  // rather than elements fetched before it.
  platform::RenderedElement Select(int index) { return r.FindAll("select.year-select")[index]; }
  std::vector<platform::RenderedElement> DecadeChips() { return r.FindAll("div.decade-chips button"); }
  std::vector<platform::RenderedElement> TagChips() { return r.FindAll("div.tag-chips button"); }
};

TEST_F(GameSetupSongsTest, DecadesWithTenSongsGetChipsAndEveryDecadeAYearOption) {
  WithDecades({{1950, 4}, {1960, 12}, {1970, 10}});
  catalog.MinYear = 1957;
  catalog.MaxYear = 1975;
  Show();
  // The 1950s have 4 songs, below the ten needed for a chip, while the 1970s with exactly 10 get
  // one.
  EXPECT_EQ(ChipTexts("div.decade-chips button"), (std::vector<std::string>{"All", "60s", "70s"}));
  // The 1950s still supply a year option. The outer years are clamped to the catalogue: 1950
  // becomes 1957 here, and 1979 becomes 1975 in the upper select.
  EXPECT_EQ(OptionValues(0), (std::vector<std::string>{"", "1957", "1960", "1970"}));
  EXPECT_EQ(OptionValues(1), (std::vector<std::string>{"", "1959", "1969", "1975"}));
}

TEST_F(GameSetupSongsTest, DecadeLabelsUseTheLastTwoDigits) {
  WithDecades({{1990, 10}, {2000, 10}, {2010, 10}});
  auto& screen = Show();
  auto options = screen.DecadeOptions();
  // Four options are the all-decades entry at index 0 plus the three decades. The assertion ends
  // the test before the indexing below could run past the end.
  ASSERT_EQ(options.size(), 4u);
  EXPECT_EQ(options[1], (DecadeOption{"90s", 1990, 1999}));
  EXPECT_EQ(options[2].Label, "00s");
  EXPECT_EQ(options[3].Label, "10s");
}

TEST_F(GameSetupSongsTest, ChipsAndSelectsKeepTheBoundsInOrder) {
  WithDecades({{1950, 10}, {1960, 12}, {1970, 10}});
  Show();
  EXPECT_EQ(ChipTexts("div.decade-chips button.chip--selected"), std::vector<std::string>{"All"});

  // Index 0 is "All" and index 1 the 50s. One click sets both bounds, yet counts as a single
  // change.
  r.Click(DecadeChips()[2]);  // 60s
  EXPECT_EQ(setup.YearFrom, 1960);
  EXPECT_EQ(setup.YearTo, 1969);
  EXPECT_EQ(ChipTexts("div.decade-chips button.chip--selected"), std::vector<std::string>{"60s"});
  EXPECT_TRUE(Select(0).Find("option[value=\"1960\"]").HasAttribute("selected"));

  // A lower bound of 1970 would lie above the stored upper bound of 1969, so the newly chosen
  // value wins and the older one is cleared.
  r.Change(Select(0), "1970");
  EXPECT_EQ(setup.YearFrom, 1970);
  EXPECT_EQ(setup.YearTo, std::nullopt) << "the other bound gives way";
  EXPECT_TRUE(ChipTexts("div.decade-chips button.chip--selected").empty()) << "one bound alone selects no chip";

  // The upper bound comes back first, giving 1970 to 1979, so the next change can raise the lower
  // bound to exactly the upper one.
  r.Change(Select(1), "1979");
  r.Change(Select(0), "1979");
  EXPECT_EQ(setup.YearFrom, 1979);
  EXPECT_EQ(setup.YearTo, 1979) << "equal bounds both stay";

  // The same rule in the other direction: 1960 is below the lower bound of 1979, so the lower
  // bound is dropped.
  r.Change(Select(1), "1960");
  EXPECT_EQ(setup.YearFrom, std::nullopt);
  EXPECT_EQ(setup.YearTo, 1960);

  r.Change(Select(1), "");
  EXPECT_EQ(setup.YearTo, std::nullopt);
  EXPECT_EQ(ChipTexts("div.decade-chips button.chip--selected"), std::vector<std::string>{"All"});
  // One decade click and five select changes. A bound cleared as a side effect adds no change of
  // its own.
  EXPECT_EQ(changes, 6);
}

TEST_F(GameSetupSongsTest, SelectValuesParseAsIntegersOrClearTheBound) {
  struct Case {
    std::string text;
    std::optional<int> year;
  };
  // Surrounding blanks and one leading sign are accepted. Text with other characters, a doubled
  // sign or a number too large for int yields no year, just like the empty option.
  const std::vector<Case> cases = {{" 1985 ", 1985},     {"+1985", 1985},        {"-5", -5},
                                   {"", std::nullopt},   {"19x5", std::nullopt}, {"99999999999", std::nullopt},
                                   {"--5", std::nullopt}};
  Show();
  for (const auto& c : cases) {
    // A preset bound makes the clearing cases meaningful: without it, an ignored change would also
    // leave the bound empty. The upper bound is reset so that it can't conflict with the new
    // value.
    setup.YearFrom = 1900;
    setup.YearTo.reset();
    r.Change(Select(0), c.text);
    EXPECT_EQ(setup.YearFrom, c.year) << c.text;
  }
}

TEST_F(GameSetupSongsTest, ADecadeBelowTheCataloguesFirstYearIsStoredUnclamped) {
  WithDecades({{1950, 10}});
  catalog.MinYear = 1957;
  Show();
  // The chip stores its own decade start of 1950, although the select's first year is clamped to
  // 1957. The stored bound therefore matches no option and none is marked selected.
  r.Click(DecadeChips()[1]);
  EXPECT_EQ(setup.YearFrom, 1950);
  EXPECT_TRUE(Select(0).FindAll("option[selected]").empty()) << "1950 is not listed";
}

TEST_F(GameSetupSongsTest, CollapsedTagsKeepASelectedTagBeyondTheFirstTwelve) {
  WithTags(20);
  Show();
  EXPECT_EQ(TagChips().size(), 12u);
  EXPECT_EQ(r.Find("button.tags-toggle").TextContent(), "Show all 20 tags");

  r.Click(r.Find("button.tags-toggle"));
  EXPECT_EQ(TagChips().size(), 20u);
  EXPECT_EQ(r.Find("button.tags-toggle").TextContent(), "Show fewer");
  EXPECT_EQ(changes, 0) << "the toggle is view state";

  // Index 14 is the fifteenth chip, tag15, which is visible just because the list is unfolded. Its
  // neighbour is checked to show that the press doesn't spread.
  r.Click(TagChips()[14]);
  EXPECT_TRUE(setup.Tags.contains("tag15"));
  EXPECT_EQ(TagChips()[14].GetAttribute("aria-pressed"), "true");
  EXPECT_EQ(TagChips()[13].GetAttribute("aria-pressed"), "false");

  r.Click(r.Find("button.tags-toggle"));
  auto chips = TagChips();
  // Twelve leading tags plus the selected tag15, appended at index 12. Hiding it would leave an
  // active filter the user can't see.
  ASSERT_EQ(chips.size(), 13u);
  EXPECT_EQ(chips[12].Find(".chip-count").TextContent(), "15");
  EXPECT_EQ(chips[12].GetAttribute("class"), "chip chip--selected");
}

TEST_F(GameSetupSongsTest, TagsToggleAndClearWithTheirCaption) {
  WithTags(12);
  Show();
  EXPECT_TRUE(r.FindAll("button.tags-toggle").empty()) << "exactly twelve tags need no toggle";
  EXPECT_TRUE(r.FindAll("button.tags-clear").empty());
  // The tag group's caption is the last one on the page. Its wording without a selection is kept
  // for comparison, so the test doesn't depend on the exact text.
  const std::string unfiltered = r.FindAll(".filter-group p.kit-text-caption").back().TextContent();

  r.Click(TagChips()[0]);
  r.Click(TagChips()[1]);
  // The second click on the first chip removes tag1 again, leaving tag2 alone.
  r.Click(TagChips()[0]);
  EXPECT_EQ(setup.Tags, std::set<std::string>{"tag2"});
  EXPECT_NE(r.FindAll(".filter-group p.kit-text-caption").back().TextContent(), unfiltered);

  // A stored tag may be absent from the catalogue and so have no chip to switch it off. Clearing
  // must empty the whole set, not just the tags on display.
  setup.Tags.insert("not-in-catalogue");
  Show();
  r.Click(r.Find("button.tags-clear"));
  EXPECT_TRUE(setup.Tags.empty());
  EXPECT_TRUE(r.FindAll("button.tags-clear").empty());
  // Three chip clicks and one clear. Writing to the setup directly and showing the screen again
  // are not counted.
  EXPECT_EQ(changes, 4);
}

TEST_F(GameSetupSongsTest, CatalogueWithoutTagsHasNoTagGroup) {
  Show();
  EXPECT_EQ(r.FindAll("div.filter-group").size(), 1u);
  EXPECT_TRUE(TagChips().empty());
}

TEST_F(GameSetupSongsTest, CatalogueStatesShowLoadingOrTheErrorWithRetry) {
  catalog_loaded = false;
  Show();
  EXPECT_EQ(r.FindAll("div.catalog-state [role=progressbar]").size(), 1u);
  EXPECT_TRUE(r.FindAll("select").empty());
  EXPECT_EQ(Show().DecadeOptions().size(), 1u) << "the all-decades chip stands alone";

  // The catalogue still counts as not loaded here, so the error message has to take precedence
  // over the loading state.
  catalog_error = "The catalogue is not reachable.";
  Show();
  EXPECT_EQ(r.Find("div.catalog-state p").TextContent(), "The catalogue is not reachable.");
  r.Click(r.Find("div.catalog-state button.kit-button-outlined"));
  EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace cantivale::ui
