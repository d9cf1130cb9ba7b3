// A music service provider for coordinator tests: answers every open with
// success or failure as told and records the links it was asked to open.
#pragma once

#include <string>
#include <vector>

#include "app/playback/music_service_provider_interface.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app::testing {

class FakeMusicProvider final : public IMusicServiceProvider {
 public:
  static constexpr std::string_view FailureMessage = "The app did not open.";

  explicit FakeMusicProvider(std::string key, bool opens = true) : key_(std::move(key)), opens_(opens) {}

  const std::string& Key() const override { return key_; }
  platform::Task<PlaybackResult> OpenAsync(std::optional<core::Song>, std::optional<core::PlaybackLink> link,
                                           platform::CancellationToken) override {
    opened.push_back(link);
    if (opens_) co_return PlaybackResult{true, link, std::nullopt};
    co_return PlaybackResult{false, link, std::string(FailureMessage)};
  }

  std::vector<std::optional<core::PlaybackLink>> opened;

 private:
  std::string key_;
  bool opens_;
};

}  // namespace cantivale::app::testing
