// Fakes of the card page's platform-facing services: a scanner the test
// answers, an advertising service that records what the page asks of it, and
// a playback hook whose requirement the test sets.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ads/ad_service.hpp"
#include "app/music/external_playback_hook.hpp"
#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "core/errors.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app::testing {

// Each scan waits until the test answers it, so a test can act while the
// scanner is open; queued answers are given at once.
class FakeScanner final : public IBarcodeScannerService {
 public:
  platform::Task<ScanResult> ScanAsync() override {
    ++scans_;
    if (fails_) throw core::InvalidOperationException("There is no page to show the scanner over.");
    if (!queued_.empty()) {
      ScanResult next = queued_.front();
      queued_.pop_front();
      co_return next;
    }
    pending_ = platform::TaskCompletionSource<ScanResult>();
    co_return co_await pending_->WaitAsync();
  }
  void OpenAppSettings() override { ++settings_opened_; }

  void Queue(ScanResult result) { queued_.push_back(std::move(result)); }
  void QueueCode(std::string code) { Queue(ScanResult{ScanOutcome::Scanned, std::move(code)}); }
  // Completes the scan that waits; false when none does.
  bool Answer(ScanResult result) {
    if (!pending_) return false;
    auto pending = std::exchange(pending_, std::nullopt);
    return pending->TrySetResult(std::move(result));
  }
  void FailWithNoPage() { fails_ = true; }

  int Scans() const { return scans_; }
  int SettingsOpened() const { return settings_opened_; }
  bool Waiting() const { return pending_.has_value(); }

 private:
  std::deque<ScanResult> queued_;
  std::optional<platform::TaskCompletionSource<ScanResult>> pending_;
  int scans_ = 0;
  int settings_opened_ = 0;
  bool fails_ = false;
};

class FakeAdService final : public IAdService {
 public:
  bool AdsEnabled() const override { return false; }
  bool CanShowBanner() const override { return banner_allowed_; }
  platform::EventSource<IAdService*>& StateChanged() override { return state_changed_; }
  platform::Task<void> SyncConfigAsync(ApiClient&, platform::CancellationToken) override {
    ++syncs_;
    co_return;
  }
  void BannerAllowed(bool allowed) override { banner_allowed_ = allowed; }
  void CountEvent() override { ++events_; }
  platform::Task<void> MaybeShowInterstitialAsync() override {
    ++interstitial_chances_;
    co_return;
  }
  bool PrivacyOptionsRequired() const override { return false; }
  void ShowPrivacyOptions() override {}

  bool Banner() const { return banner_allowed_; }
  int Syncs() const { return syncs_; }
  int Events() const { return events_; }
  int InterstitialChances() const { return interstitial_chances_; }

 private:
  platform::EventSource<IAdService*> state_changed_;
  bool banner_allowed_ = false;
  int syncs_ = 0;
  int events_ = 0;
  int interstitial_chances_ = 0;
};

class FakePlaybackHook final : public IExternalPlaybackHook {
 public:
  bool IsRequired() const override { return required; }
  bool IsSatisfied() const override { return satisfied; }
  void Request() override { ++requests; }
  platform::Task<bool> RunAsync(std::string, OpenOperation open, platform::CancellationToken) override {
    return open();
  }
  void Refresh() override { ++refreshes; }

  bool required = false;
  bool satisfied = false;
  int requests = 0;
  int refreshes = 0;
};

}  // namespace cantivale::app::testing
