// A process-wide memo through which the card page gets its view back when it
// is created again (after a game) and learns which start option was played.
// Not persisted: a new process starts with every field at zero.
//
//   handoff->EntryMode = HandoffState::ScannerEntryMode;
//   handoff->StartOption = 2;  // solo game
#pragma once

#include <string_view>

#include "core/value_types.hpp"

namespace cantivale::app {

class HandoffState {
 public:
  // The entry mode that reopens the scan view (compared exactly).
  static constexpr std::string_view ScannerEntryMode = "scanner";
  // The entry mode that reopens the start view.
  static constexpr std::string_view StartEntryMode = "start";

  // Absent: the service picker; StartEntryMode: the start view; ScannerEntryMode: the scan view.
  core::Text EntryMode;
  // The last start option: 0 scan cards, 1 party game, 2 solo game.
  int StartOption = 0;
  // The card page's count of played cards.
  int ScanCount = 0;
};

}  // namespace cantivale::app
