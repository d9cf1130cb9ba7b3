/*
 * Covers the game set-up screen: editing names, adding and removing players, the two steppers, the
 * start button with its hint, and the photo sheet. Tests act through rendered elements or call a
 * screen method directly, then read the set-up that the inherited fixture took over from the
 * callbacks. Table tests build a separate fixture per case so that counts and set-ups do not mix.
 * A test that changes the fixture's data by hand calls Show again before it looks at the output.
 */
#include "ui/game/game_setup_screen.hpp"

#include <gtest/gtest.h>

#include "platform/testing/run_task.hpp"
#include "tests/unit/ui/game/game_setup_fixture.hpp"

namespace cantivale::ui {
namespace {

// Inheriting the fixture lets tests use setup, r and the counters by their bare names.
class GameSetupScreenTest : public testing::Test, protected test_support::GameSetupFixture {
 protected:
  platform::RenderedElement NameInput(int row) { return r.FindAll("li.setup-player input")[row]; }
  // Finds a button by its complete aria-label. The label is put between double quotes in the
  // selector, so it must not contain one itself.
  platform::RenderedElement Button(std::string_view label) {
    return r.Find("button[aria-label=\"" + std::string(label) + "\"]");
  }
};

TEST_F(GameSetupScreenTest, TypingKeepsTwentyUnitsAndRaisesNothingUntilTheNameIsCommitted) {
  auto ann = AddRow("");
  AddRow("Ben");
  Show();
  // The limit is 20 units. While typing, the two leading spaces count, so 2 + 9 + 1 leaves room
  // for the 8 letters of "Margueri". On commit the spaces go first, and "Annabelle Marguerite"
  // fills the 20 exactly, which drops the rest.
  r.Input(NameInput(0), "  Annabelle Marguerite Z");
  EXPECT_EQ(Row(ann).Name, "  Annabelle Margueri") << "cut while typing, not trimmed";
  EXPECT_EQ(NameInput(0).GetAttribute("value"), "  Annabelle Margueri");
  EXPECT_EQ(changes, 0);
  r.Change(NameInput(0), "  Annabelle Marguerite Z");
  EXPECT_EQ(Row(ann).Name, "Annabelle Marguerite") << "trimmed before it is cut";
  EXPECT_EQ(changes, 1);
}

TEST_F(GameSetupScreenTest, NamesAreCutByWholeCharacters) {
  auto ann = AddRow("");
  Show();
  // 19 letters and a musical symbol outside the BMP (two UTF-16 units).
  r.Change(NameInput(0), std::string(19, 'a') + "\xF0\x9D\x84\x9E");
  // The symbol would bring the name to 21 units. Cutting at exactly 20 would keep half of it, so
  // it is dropped whole and 19 letters remain.
  EXPECT_EQ(Row(ann).Name, std::string(19, 'a'));
}

TEST_F(GameSetupScreenTest, BlankNameShowsThePlaceholderInLabels) {
  auto entry = AddRow("x");
  AddRow("Ben");
  Show();
  r.Change(NameInput(0), "   ");
  EXPECT_EQ(Row(entry).Name, "");
  EXPECT_EQ(NameInput(0).GetAttribute("value"), "");
  EXPECT_EQ(r.FindAll("button.setup-player-photo")[0].GetAttribute("aria-label"), "Photo of Player 1");
  // DisplayName gets just the entry and cannot know its place, so it gives the bare placeholder,
  // whereas the labels on the screen add the row number.
  EXPECT_EQ(GameSetupScreen::DisplayName(Row(entry)), "Player");
}

TEST_F(GameSetupScreenTest, BlankRowsGoByTheirPlaceSoNoTwoButtonsShareAName) {
  AddRow("");
  AddRow("Ann");
  AddRow(" ");
  Show();
  std::vector<std::string> photos;
  for (const auto& button : r.FindAll("button.setup-player-photo"))
    photos.push_back(*button.GetAttribute("aria-label"));
  // The number is the place in the whole list, not among the blank rows: the third row is Player 3
  // although it is the second blank one. A name that is a single space counts as blank.
  EXPECT_EQ(photos, (std::vector<std::string>{"Photo of Player 1", "Photo of Ann", "Photo of Player 3"}));
  r.Click(Button("Photo of Player 3"));
  EXPECT_EQ(r.Find("div.modal-panel h2").TextContent(), "Photo of Player 3");
  EXPECT_TRUE(Button("Remove Player 1").HasAttribute("aria-label"));
}

TEST_F(GameSetupScreenTest, RowButtonsFollowTheModesBounds) {
  struct Case {
    const char* name;
    core::GameMode mode;
    int rows;
    bool add;
    bool remove;
  };
  // A party allows adding below 10 rows and removing above 2; a solo game has room for a single
  // row. With removal allowed each row has a remove button, otherwise each has a spacer instead,
  // so a party of 2 shows no remove buttons and 2 spacers.
  const std::vector<Case> cases = {
      {"party of 2", core::GameMode::Party, 2, true, false},   {"party of 3", core::GameMode::Party, 3, true, true},
      {"party of 10", core::GameMode::Party, 10, false, true}, {"solo of 1", core::GameMode::Solo, 1, false, false},
      {"solo of none", core::GameMode::Solo, 0, true, false},
  };
  for (const auto& c : cases) {
    test_support::GameSetupFixture f;
    f.setup.Mode = c.mode;
    for (int i = 0; i < c.rows; ++i) f.AddRow("P" + std::to_string(i));
    f.Show();
    EXPECT_EQ(f.r.FindAll("button.setup-add-player").size(), c.add ? 1u : 0u) << c.name;
    EXPECT_EQ(f.r.FindAll("li.setup-player button.kit-icon-button").size(), c.remove ? std::size_t(c.rows) : 0u)
        << c.name;
    EXPECT_EQ(f.r.FindAll("li.setup-player span.setup-player-spacer").size(), c.remove ? 0u : std::size_t(c.rows))
        << c.name;
  }
}

TEST_F(GameSetupScreenTest, RemovingARowKeepsTheOthersKeyedByTheirIds) {
  auto ann = AddRow("Ann");
  AddRow("Ben");
  auto cy = AddRow("Cy");
  Show();
  r.Click(Button("Remove Ben"));
  ASSERT_EQ(setup.Players.size(), 2u);
  // The remaining rows keep their own ids, and the output below must use these as keys. Keys taken
  // from positions would give Cy the key that belonged to Ben.
  EXPECT_EQ(setup.Players[1].Id, cy);
  auto rows = r.FindAll("li.setup-player");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].GetAttribute("data-key"), ann);
  EXPECT_EQ(rows[1].GetAttribute("data-key"), cy);
  EXPECT_EQ(changes, 1);

  r.Click(r.Find("button.setup-add-player"));
  EXPECT_EQ(setup.Players.size(), 3u);
  // A new row goes to the end with an empty name, and adding it counts as a change of its own.
  EXPECT_EQ(setup.Players[2].Name, "");
  EXPECT_EQ(changes, 2);
}

TEST_F(GameSetupScreenTest, TargetStepperStaysWithinThreeToThirty) {
  struct Case {
    int stored;
    const char* press;
    int expected;
    bool minus_disabled;
    bool plus_disabled;
  };
  // Values outside the range test the order of the steps: the press acts on the stored number and
  // the result is then clamped. So 40 becomes 39 and then 30, where clamping first would give 29;
  // likewise 2 becomes 3 and not 4.
  const std::vector<Case> cases = {
      {3, "More cards to win", 4, true, false},
      {30, "Fewer cards to win", 29, false, true},
      {40, "Fewer cards to win", 30, false, true},
      {2, "More cards to win", 3, true, false},
  };
  for (const auto& c : cases) {
    test_support::GameSetupFixture f;
    f.setup.TargetCards = c.stored;
    f.Show();
    // The disabled states are read before the press, so they describe the stored value and not the
    // expected one.
    EXPECT_EQ(f.r.Find("button[aria-label=\"Fewer cards to win\"]").HasAttribute("disabled"), c.minus_disabled);
    EXPECT_EQ(f.r.Find("button[aria-label=\"More cards to win\"]").HasAttribute("disabled"), c.plus_disabled);
    f.r.Click(f.r.Find("button[aria-label=\"" + std::string(c.press) + "\"]"));
    EXPECT_EQ(f.setup.TargetCards, c.expected) << c.stored;
    EXPECT_EQ(f.r.Find(".stepper-value").TextContent(), std::to_string(c.expected));
    EXPECT_EQ(f.changes, 1);
  }
}

TEST_F(GameSetupScreenTest, MistakeLimitWalksOneToTenThenNoLimit) {
  struct Case {
    int from;
    int delta;
    int to;
  };
  // Zero stands for no limit and lies above 10: 10 plus one gives 0, and 0 minus one gives 10.
  // Another plus at 0 stays there. A minus at 1 also stays, since reaching 0 would turn the
  // strictest limit into none. The stored 12 goes to no limit on a plus.
  const std::vector<Case> cases = {{0, -1, 10}, {0, +1, 0}, {1, +1, 2}, {9, +1, 10}, {10, +1, 0},
                                   {12, +1, 0}, {5, -1, 4}, {1, -1, 1}, {3, 0, 3}};
  for (const auto& c : cases) {
    test_support::GameSetupFixture f;
    f.setup.Mode = core::GameMode::Solo;
    f.setup.MaxMistakes = c.from;
    auto& screen = f.Show();
    // Calling the method directly also covers the steps beyond both ends, for which the screen
    // disables its buttons. RunTask drives the returned task on the renderer's loop.
    platform::RunTask(f.r.Loop(), screen.ChangeMaxMistakes(c.delta));
    EXPECT_EQ(f.setup.MaxMistakes, c.to) << c.from << " " << c.delta;
  }
}

TEST_F(GameSetupScreenTest, MistakeRowShowsTheNoLimitSymbolAndDisablesItsEnds) {
  setup.Mode = core::GameMode::Solo;
  AddRow("Ann");
  setup.MaxMistakes = 10;
  Show();
  // Steps from 10 to no limit, stored as 0, which is why a symbol appears below instead of a
  // number.
  r.Click(Button("More mistakes allowed"));
  auto values = r.FindAll(".stepper-value");
  // The solo set-up has two steppers: the cards to win come first and the mistakes second, hence
  // index 1 below.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1].TextContent(), "∞");
  EXPECT_EQ(values[1].GetAttribute("aria-label"), "No limit");
  EXPECT_TRUE(Button("More mistakes allowed").HasAttribute("disabled"));

  setup.MaxMistakes = 1;
  Show();
  // A plain number needs no spoken replacement, so the label exists just for the symbol.
  EXPECT_FALSE(r.FindAll(".stepper-value")[1].HasAttribute("aria-label"));
  EXPECT_TRUE(Button("Fewer mistakes allowed").HasAttribute("disabled"));

  setup.Mode = core::GameMode::Party;
  Show();
  EXPECT_EQ(r.FindAll(".stepper-value").size(), 1u) << "no mistake row in a party game";
}

TEST_F(GameSetupScreenTest, StartHintAndButtonFollowTheCatalogueAndTheCount) {
  enum class Catalogue { Loaded, Loading, Failed };
  struct Case {
    std::optional<int> matching;
    std::string hint;
    bool can_start;
    bool count_failed = false;
    Catalogue catalogue = Catalogue::Loaded;
  };
  // An unknown count does not block the start, whether it is pending or has failed. Two songs are
  // too few, while 5 give a warning but still allow a start. The last two cases use a count of
  // 320, which would be enough, to show that the state of the catalogue takes precedence.
  const std::vector<Case> cases = {
      {std::nullopt, "Counting the matching songs…", true},
      {std::nullopt, "The matching songs could not be counted.", true, true},
      {2, "Too few songs match your filters.", false},
      {5, "5 songs match: maybe not enough to reach the target.", true},
      {12, "12 songs match your filters.", true},
      {12345, "12,345 songs match your filters.", true},
      {320, "Loading the catalogue…", false, false, Catalogue::Loading},
      {320, "A game needs the song catalogue: tap Try again above.", false, false, Catalogue::Failed},
  };
  AddRow("Ann");
  AddRow("Ben");
  for (const auto& c : cases) {
    matching = c.matching;
    count_failed = c.count_failed;
    // Loading and failed both mean that there is no catalogue; what separates them is the error
    // text set below.
    catalog_loaded = c.catalogue == Catalogue::Loaded;
    catalog_error = c.catalogue == Catalogue::Failed ? core::Text("The server ran into a problem.") : std::nullopt;
    auto& screen = Show();
    EXPECT_EQ(screen.StartHint(), c.hint);
    EXPECT_EQ(r.Find(".setup-hint").TextContent(), c.hint);
    EXPECT_EQ(r.Find(".setup-hint").GetAttribute("aria-live"), "polite");
    EXPECT_EQ(r.Find("footer button.kit-button-filled").HasAttribute("disabled"), !c.can_start) << c.hint;
  }
}

TEST_F(GameSetupScreenTest, StartWaitsForTheCatalogueAValidSetupAndTheEndOfBusy) {
  AddRow("Ann");
  // Differs from "Ann" in case and by a trailing space, yet must count as the same name.
  auto ben = AddRow("ANN ");
  matching = 50;
  EXPECT_FALSE(Show().CanStart()) << "duplicate names";
  EXPECT_EQ(r.Find(".setup-hint").TextContent(), *setup.ValidationMessage());
  Row(ben).Name = "Ben";
  EXPECT_TRUE(Show().CanStart());
  // One condition is broken at a time: busy is reset before the catalogue is taken away, so each
  // refusal has a single cause.
  busy = true;
  EXPECT_FALSE(Show().CanStart());
  EXPECT_EQ(r.Find("footer button.kit-button-filled").TextContent(), "Starting…");
  busy = false;
  catalog_loaded = false;
  EXPECT_FALSE(Show().CanStart());
}

TEST_F(GameSetupScreenTest, PhotoSheetClosesBeforeItsCallbackAndTheBackdropRaisesNothing) {
  auto ann = AddRow("Ann");
  AddRow("Ben");
  Show();
  EXPECT_TRUE(r.FindAll("div.modal-panel").empty());
  r.Click(Button("Photo of Ann"));
  EXPECT_EQ(r.Find("div.modal-panel h2").TextContent(), "Photo of Ann");
  EXPECT_TRUE(r.FindAll("div.modal-panel button.kit-button-error").empty()) << "no photo file, no remove button";
  // The outlined button asks for the library, reported as false; the filled one used in later
  // tests asks for the camera, reported as true.
  r.Click(r.Find("div.modal-panel button.kit-button-outlined"));
  ASSERT_EQ(photo_requests.size(), 1u);
  EXPECT_EQ(photo_requests[0].first, ann);
  EXPECT_FALSE(photo_requests[0].second) << "the library";
  EXPECT_TRUE(r.FindAll("div.modal-panel").empty());

  r.Click(Button("Photo of Ann"));
  r.Click(r.Find("div.modal-backdrop"));
  EXPECT_TRUE(r.FindAll("div.modal-panel").empty());
  EXPECT_EQ(photo_requests.size(), 1u);
  // Asking for a photo goes through its own callback and is not an edit of the set-up.
  EXPECT_EQ(changes, 0);
}

TEST_F(GameSetupScreenTest, PhotoSheetOffersRemovalOnlyForAStoredPhoto) {
  auto ann = AddRow("Ann");
  AddRow("Ben");
  // A picture address alone is enough to show the image but not to offer removal; that depends on
  // PhotoFile, set further down.
  Row(ann).PhotoUrl = "data:image/jpeg;base64,AAAA";
  Show();
  EXPECT_EQ(r.Find("li.setup-player img.initials-avatar").GetAttribute("src"), Row(ann).PhotoUrl);
  r.Click(Button("Photo of Ann"));
  EXPECT_TRUE(r.FindAll("div.modal-panel button.kit-button-error").empty());

  Row(ann).PhotoFile = "ann.jpg";
  // The sheet opened above stays open across this render, so the remove button appears in it
  // without another tap on the photo.
  Show();
  r.Click(r.Find("div.modal-panel button.kit-button-error"));
  EXPECT_EQ(removed_photos, std::vector{ann});
  EXPECT_TRUE(r.FindAll("div.modal-panel").empty());

  r.Click(Button("Photo of Ann"));
  r.Click(r.Find("div.modal-panel button.kit-button-filled"));
  EXPECT_TRUE(photo_requests.at(0).second) << "the camera";
}

TEST_F(GameSetupScreenTest, LateSecondTapsAddNoRowBeyondTheMostAndAskForNoPhoto) {
  // Nine rows leave room for exactly one more. The tap below reaches the limit of 10 and makes the
  // add button disappear.
  for (int i = 0; i < 9; ++i) AddRow("P" + std::to_string(i));
  auto& screen = Show();
  r.Click(r.Find("button.setup-add-player"));
  EXPECT_TRUE(r.FindAll("button.setup-add-player").empty());
  // With ten rows present the call must do nothing, so neither the number of rows nor the count of
  // changes moves.
  platform::RunTask(r.Loop(), screen.AddPlayer());  // the tap from the output the page still showed
  EXPECT_EQ(setup.Players.size(), 10u);
  EXPECT_EQ(changes, 1);

  r.Click(Button("Photo of P0"));
  r.Click(r.Find("div.modal-panel button.kit-button-filled"));
  // The click above has closed the sheet, so no row is waiting for a photo any more. Both late
  // calls must therefore end without a second request or a removal.
  platform::RunTask(r.Loop(), screen.PickPhotoAsync(true));
  platform::RunTask(r.Loop(), screen.RemovePhotoAsync());
  EXPECT_EQ(photo_requests.size(), 1u);
  EXPECT_TRUE(removed_photos.empty());
}

}  // namespace
}  // namespace cantivale::ui
