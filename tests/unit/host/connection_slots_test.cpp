#include "host/connection_slots.hpp"

#include <chrono>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/testing/manual_clock.hpp"

namespace cantivale::host {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kIdleAfter = 250ms;

// A connection as the slots see it: whether its peer has sent something, and
// whether it was closed to make room.
struct FakeConnection {
  std::string name;
  bool has_sent = false;
  bool closed = false;
};

class ConnectionSlotsTest : public testing::Test {
 protected:
  // Takes a slot for a connection whose peer is silent, as the server does
  // before waiting for a request.
  FakeConnection& OpenSilent(const std::string& name) {
    auto& connection = *connections_.emplace_back(std::make_unique<FakeConnection>(FakeConnection{name}));
    leases_.push_back(std::make_unique<ConnectionSlots::Lease>(slots_.Take()));
    leases_.back()->Silent([&connection] {
      if (connection.has_sent) return false;
      connection.closed = true;
      return true;
    });
    return connection;
  }

  // Makes room for one more connection and runs what is ready; the flag says
  // whether the room was made.
  std::shared_ptr<bool> MakeRoom() {
    auto done = std::make_shared<bool>(false);
    asio::co_spawn(
        io_,
        [this, done]() -> platform::Task<void> {
          co_await slots_.MakeRoomAsync();
          *done = true;
        },
        asio::detached);
    RunReady();
    return done;
  }

  void RunReady() {
    io_.restart();
    io_.poll();
  }

  std::vector<std::string> Closed() const {
    std::vector<std::string> names;
    for (const auto& connection : connections_) {
      if (connection->closed) names.push_back(connection->name);
    }
    return names;
  }

  asio::io_context io_;
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
  ConnectionSlots slots_{clock_, 3, kIdleAfter};
  std::vector<std::unique_ptr<FakeConnection>> connections_;
  std::vector<std::unique_ptr<ConnectionSlots::Lease>> leases_;
};

TEST_F(ConnectionSlotsTest, TheConnectionSilentLongestIsClosedFirst) {
  OpenSilent("first");
  clock_->Advance(10ms);
  OpenSilent("second");
  OpenSilent("third");
  clock_->Advance(kIdleAfter);
  ASSERT_TRUE(*MakeRoom());
  EXPECT_EQ(Closed(), std::vector<std::string>{"first"});

  leases_.push_back(std::make_unique<ConnectionSlots::Lease>(slots_.Take()));
  ASSERT_TRUE(*MakeRoom());
  EXPECT_EQ(Closed(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ConnectionSlotsTest, AConnectionWhosePeerHasSentIsNeverClosedToMakeRoom) {
  // Its request has arrived, but the server has not read it yet.
  OpenSilent("sent before the server looked").has_sent = true;
  OpenSilent("silent");
  leases_.push_back(std::make_unique<ConnectionSlots::Lease>(slots_.Take()));
  leases_.back()->Busy();
  clock_->Advance(kIdleAfter);

  ASSERT_TRUE(*MakeRoom());
  EXPECT_EQ(Closed(), std::vector<std::string>{"silent"});

  leases_.push_back(std::make_unique<ConnectionSlots::Lease>(slots_.Take()));
  const auto room = MakeRoom();
  EXPECT_FALSE(*room) << "every slot has a request under way: the new connection waits";
  EXPECT_EQ(Closed(), std::vector<std::string>{"silent"});

  leases_.front().reset();
  RunReady();
  EXPECT_TRUE(*room) << "a slot given back makes the room";
  EXPECT_EQ(Closed(), std::vector<std::string>{"silent"});
}

TEST_F(ConnectionSlotsTest, AWaitForRoomEndsWhenAConnectionFallsSilent) {
  for (int i = 0; i < 3; ++i) leases_.push_back(std::make_unique<ConnectionSlots::Lease>(slots_.Take()));
  const auto room = MakeRoom();
  ASSERT_FALSE(*room);

  // The second one's reply is done; it waits for its next request.
  bool closed = false;
  leases_[1]->Silent([&closed] { return closed = true; });
  RunReady();
  EXPECT_FALSE(closed) << "its next request may be on its way";
  clock_->Advance(kIdleAfter);
  RunReady();
  EXPECT_TRUE(*room);
  EXPECT_TRUE(closed);
}

TEST_F(ConnectionSlotsTest, AConnectionIsClosedOnlyOnceSilentForTheIdleTime) {
  OpenSilent("first");
  OpenSilent("second");
  OpenSilent("third");
  clock_->Advance(kIdleAfter - 1ms);
  const auto room = MakeRoom();
  EXPECT_FALSE(*room) << "a new client's request may still be on its way";
  EXPECT_TRUE(Closed().empty());

  clock_->Advance(1ms);
  RunReady();
  EXPECT_TRUE(*room);
  EXPECT_EQ(Closed(), std::vector<std::string>{"first"});
}

TEST_F(ConnectionSlotsTest, AConnectionThatSpeaksAgainAfterARoundIsSilentFromItsNewWait) {
  FakeConnection& early = OpenSilent("early");
  OpenSilent("late");
  OpenSilent("latest");
  // early's request arrives and is answered; it then waits for its next request.
  clock_->Advance(kIdleAfter);
  leases_[0]->Busy();
  leases_[0]->Silent([&early] {
    early.closed = true;
    return true;
  });
  clock_->Advance(kIdleAfter);

  ASSERT_TRUE(*MakeRoom());
  EXPECT_EQ(Closed(), std::vector<std::string>{"late"});
}

TEST(ConnectionCapTest, FollowsTheDescriptorLimitLeavingAReserve) {
  struct Case {
    std::size_t descriptors;
    std::size_t connections;
  };
  for (const Case& c : {Case{1024, 448}, Case{65536, 32704}, Case{200, 36}, Case{100, 16}, Case{0, 16}}) {
    EXPECT_EQ(ConnectionCapFor(c.descriptors), c.connections) << c.descriptors << " descriptors";
  }
}

}  // namespace
}  // namespace cantivale::host
