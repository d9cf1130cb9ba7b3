/*
 * Checks that a new HandoffState has no entry mode and zero numbers, and that its fields give back
 * what is written, with the scanner mode spelled "scanner".
 */
#include <gtest/gtest.h>

#include "app/settings/handoff_state.hpp"

namespace cantivale::app {
namespace {

TEST(HandoffStateTest, StartsEmptyAndKeepsWhatThePagesWrite) {
  HandoffState state;
  EXPECT_EQ(state.EntryMode, std::nullopt);
  EXPECT_EQ(state.StartOption, 0);
  EXPECT_EQ(state.ScanCount, 0);

  state.EntryMode = std::string(HandoffState::ScannerEntryMode);
  state.StartOption = 2;
  state.ScanCount = 7;
  EXPECT_EQ(state.EntryMode, "scanner");
  EXPECT_EQ(state.StartOption, 2);
  EXPECT_EQ(state.ScanCount, 7);
}

}  // namespace
}  // namespace cantivale::app
