// Fixed data for the game screens' test pages: a catalogue's facets, player
// photos of a chosen size, and games played to a known state.
#pragma once

#include <memory>
#include <string>

#include "core/catalog_facets.hpp"
#include "core/game_session.hpp"
#include "platform/native/stored_file_addresses.hpp"

namespace cantivale::e2e {

// Decades 1950 to 2020 (the 1950s with too few songs for a chip) and the given number of tags.
core::CatalogFacets TestCatalog(int tags);

// The address of a stored SVG photo of about `bytes` bytes, coloured by `seed`.
std::string TestPhotoUrl(platform::IStoredFileAddresses& addresses, int seed, std::size_t bytes);

// A party game of `players` seats in which every player has placed cards
// right until their timeline holds `cards` cards; then `wrong_turns` wrong
// placements from the first seat on. The game is left running.
std::shared_ptr<core::GameSession> PlayedGame(int players, int cards, int wrong_turns, int target);

}  // namespace cantivale::e2e
