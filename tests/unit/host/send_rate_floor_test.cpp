/*
 * Checks when a slow reader's deadline moves, with time points passed in so that no test waits.
 * The deadline moves once a window's share of bytes has gone out, counted from that moment.
 */
#include "host/send_rate_floor.hpp"

#include <gtest/gtest.h>

namespace cantivale::host {
namespace {

using namespace std::chrono_literals;
using Clock = SendRateFloor::Clock;

const Clock::time_point kStart{};

TEST(SendRateFloorTest, AReaderThatKeepsUpMovesTheDeadlineAlong) {
  SendRateFloor floor(1000, 1s, kStart);
  EXPECT_EQ(floor.Deadline(), kStart + 1s);
  floor.Sent(600, kStart + 300ms);
  EXPECT_EQ(floor.Deadline(), kStart + 1s) << "less than a window's share";
  // 600 + 400 reaches the 1000 bytes, so the deadline becomes 800ms + 1s.
  floor.Sent(400, kStart + 800ms);
  EXPECT_EQ(floor.Deadline(), kStart + 1800ms);
}

TEST(SendRateFloorTest, WhatTheSocketBuffersTookAtFirstBuysOnlyOneWindow) {
  SendRateFloor floor(1000, 1s, kStart);
  // A client that reads nothing: the buffers take megabytes at once.
  for (int piece = 0; piece < 1000; ++piece) floor.Sent(4096, kStart + 2ms);
  // About 4 MB went out, yet surplus is not saved up: 2ms + 1s.
  EXPECT_EQ(floor.Deadline(), kStart + 1002ms);
}

TEST(SendRateFloorTest, AReaderBelowTheRateMissesTheDeadline) {
  SendRateFloor floor(1000, 1s, kStart);
  floor.Sent(999, kStart + 900ms);
  EXPECT_EQ(floor.Deadline(), kStart + 1s);
}

}  // namespace
}  // namespace cantivale::host
