// A link launcher for tests: records every can-open test and open in order
// ("can-open spotify:", "open https://..."), answers true for URIs that start
// with an accepted prefix, and completes each call later on the caller's loop.
//
//   FakeLinkLauncher launcher;
//   launcher.Accept("spotify:");
//   ... code under test ...
//   EXPECT_THAT(launcher.Calls(), ElementsAre("open spotify:track:abc"));
#pragma once

#include <string>
#include <vector>

#include "platform/native/link_launcher.hpp"

namespace cantivale::platform {

class FakeLinkLauncher final : public ILinkLauncher {
 public:
  Task<bool> CanOpenAsync(boost::urls::url uri) override;
  Task<bool> OpenAsync(boost::urls::url uri) override;

  void Accept(std::string prefix) { accepted_prefixes_.push_back(std::move(prefix)); }
  // Every later call throws, as a faulting platform would.
  void Fail() { fails_ = true; }
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  Task<bool> AnswerAsync(std::string call, std::string uri);

  std::vector<std::string> accepted_prefixes_;
  std::vector<std::string> calls_;
  bool fails_ = false;
};

}  // namespace cantivale::platform
