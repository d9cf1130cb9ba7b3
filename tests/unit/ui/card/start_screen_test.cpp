/*
 * Renders the start screen once and checks its three options, the footer text and the ways back.
 * The option clicks are collected in a vector, so the final comparison covers which value each row
 * reports as well as their order.
 */
#include "ui/card/start_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

TEST(StartScreen, OffersPartySoloAndScanInThatOrderAndReportsTheirNumbers) {
  platform::TestRenderer r;
  std::vector<StartOption> picked;
  int back = 0;
  r.Render<StartScreen>({.Service = core::MusicService{"spotify", "Spotify"},
                         .OnPick = platform::TestCallback<StartOption>([&](StartOption o) { picked.push_back(o); }),
                         .OnBack = platform::TestCallback<>([&] { ++back; })});

  auto rows = r.FindAll("button.card-option-row");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[0].TextContent().find("Party game"), std::string::npos);
  EXPECT_NE(rows[1].TextContent().find("Solo game"), std::string::npos);
  EXPECT_NE(rows[2].TextContent().find("Scan cards"), std::string::npos);
  // Rows are fetched again for each click; the list above just gives the count.
  for (std::size_t i = 0; i < rows.size(); ++i) r.Click(r.FindAll("button.card-option-row")[i]);
  EXPECT_EQ(picked,
            (std::vector<StartOption>{StartOption::PartyGame, StartOption::SoloGame, StartOption::ScanCards}));

  EXPECT_NE(r.Find("footer").TextContent().find("Playing with Spotify"), std::string::npos);
  // The footer button and the labelled header button share one callback, so the two clicks give 2.
  r.Click(r.Find("footer button"));
  r.Click(r.Find("header button[aria-label]"));
  EXPECT_EQ(back, 2);
}

}  // namespace
}  // namespace cantivale::ui
