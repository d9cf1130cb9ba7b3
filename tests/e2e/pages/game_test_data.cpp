/*
 * Plays real game sessions turn by turn and makes catalogue facets and photo files, so that test
 * pages open on a known state. PlayedGame queues the songs that Songs makes, then has PlaceCurrent
 * take one whole turn after another, right ones first and wrong ones last. Years, titles and
 * counts are worked out from an index and so repeat from run to run, while song ids are new each
 * time.
 */
#include "tests/e2e/pages/game_test_data.hpp"

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/guid.hpp"
#include "platform/native/app_data.hpp"
#include "platform/native/atomic_file.hpp"

namespace cantivale::e2e {

namespace {

constexpr std::array<std::string_view, 12> kTitles = {
    "Paper Lanterns", "Velvet Avenue", "Northern Lights", "Salt and Honey", "Glass Harbour", "Midnight Tram",
    "Copper Sky",     "Slow Parade",   "Marigold",        "Static Bloom",   "River Stones",  "Neon Orchard"};
constexpr std::array<std::string_view, 6> kArtists = {"The Lanterns", "Mira Vale",   "Orbit Club",
                                                      "Juniper Row",  "Kite Theory", "Ada Lune"};

std::vector<core::SongCard> Songs(int count) {
  std::vector<core::SongCard> songs;
  for (int i = 0; i < count; ++i) {
    // The step 37 shares no factor with 68, so the first 68 songs have different years, all from
    // 1955 to 2022: song 0 gets 1955, song 1 gets 1992 and song 2 gets 1961 (74 % 68 = 6).
    core::Song song{core::NewGuid(), std::string(kArtists[i % kArtists.size()]),
                    std::string(kTitles[i % kTitles.size()]), 1955 + (i * 37) % 68, std::nullopt};
    songs.push_back({"card-" + std::to_string(i), song});
  }
  return songs;
}

// Finds the gap by trial from 0 up, asking the game's own rule until it gives the wanted answer.
// The search has no upper bound, so such a gap must exist; a wrong one needs a card whose year
// differs from the drawn song's.
void PlaceCurrent(core::GameSession& game, bool correct) {
  game.DrawNext();
  std::vector<int> years;
  for (const auto& card : game.CurrentPlayer()->Cards()) years.push_back(card.Year);
  const int year = *game.CurrentSong()->Song->Year;
  int gap = 0;
  while (core::GameSession::IsCorrectPlacement(years, year, gap) != correct) ++gap;
  game.Place(gap);
  game.EndTurn();
}

}  // namespace

core::CatalogFacets TestCatalog(int tags) {
  std::vector<core::TagCount> tag_counts;
  for (int i = 1; i <= tags; ++i) {
    // Counts stay between 10 and 99: tag 1 gets 17, tag 13 gets 11 (91 % 90 = 1).
    tag_counts.push_back({"tag-" + std::to_string(i), "Genre " + std::to_string(i), 10 + (i * 7) % 90});
  }
  std::vector<core::DecadeCount> decades;
  for (int decade = 1950; decade <= 2020; decade += 10) decades.push_back({decade, decade == 1950 ? 4 : 40});
  return {1957, 2024, 400, core::MakeList(std::move(tag_counts)), core::MakeList(std::move(decades))};
}

std::string TestPhotoUrl(platform::IStoredFileAddresses& addresses, int seed, std::size_t bytes) {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><rect width=\"100\" height=\"100\" "
      "fill=\"hsl(" +
      std::to_string(seed * 47 % 360) + ",60%,45%)\"/>";
  // The size is checked before each circle, so the text passes `bytes` by less than one circle
  // plus the closing tag. A size below the bare rectangle's adds no circle.
  for (int i = 0; svg.size() < bytes; ++i) {
    svg += "<circle cx=\"" + std::to_string((i * 13 + seed) % 100) + "\" cy=\"" + std::to_string((i * 29) % 100) +
           "\" r=\"" + std::to_string(2 + i % 5) + "\" fill-opacity=\"0.2\" fill=\"#fff\"/>";
  }
  svg += "</svg>";
  // Seed and size are both in the name, so photos that differ in either never share a file.
  const std::filesystem::path file = platform::AppDataDirectory() / "test_photos" /
                                     ("photo-" + std::to_string(seed) + "-" + std::to_string(bytes) + ".svg");
  platform::WriteFileAtomically(file, svg);
  return addresses.AddressOf(file, "image/svg+xml").value();
}

// Takes at most ten players, since kNames is indexed by seat without a check.
std::shared_ptr<core::GameSession> PlayedGame(int players, int cards, int wrong_turns, int target) {
  static constexpr std::array<std::string_view, 10> kNames = {"Ann", "Ben", "Cleo", "Dev", "Eli",
                                                              "Fay", "Gus", "Hana", "Ivo", "Jun"};
  std::vector<std::shared_ptr<core::Player>> seats;
  for (int i = 0; i < players; ++i) {
    seats.push_back(
        std::make_shared<core::Player>("player-" + std::to_string(i), std::string(kNames[i]), std::nullopt));
  }
  auto game = std::make_shared<core::GameSession>(core::GameMode::Party, seats, target, 0);
  game->EnqueueSongs(Songs(players * (cards + wrong_turns + 2)));
  game->TryStart();
  // Counting starts at 1 because the card a player starts with is part of the total: three cards
  // take two right placements each.
  for (int round = 1; round < cards; ++round) {
    for (int seat = 0; seat < players; ++seat) PlaceCurrent(*game, true);
  }
  for (int turn = 0; turn < wrong_turns; ++turn) PlaceCurrent(*game, false);
  return game;
}

}  // namespace cantivale::e2e
