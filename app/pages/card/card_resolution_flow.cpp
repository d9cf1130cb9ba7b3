// The road of one card: scan, resolve with polling, play, and the playing
// view's actions (switch service, open again, report, next card).
#include <exception>
#include <utility>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/api/api_exception.hpp"
#include "app/pages/card/card_player_page.hpp"
#include "app/pages/common/flag_guard.hpp"
#include "app/playback/link_choice.hpp"
#include "app/pages/common/report_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "core/service_catalog.hpp"
#include "core/text.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

namespace {

using platform::kit::Severity;

bool IsPending(const std::optional<core::ResolveResponse>& reply) {
  // No reply at all (an empty one) means the server has nothing yet: keep asking.
  return !reply || reply->Status == core::ResolveStatus::Pending;
}

}  // namespace

platform::Task<void> CardPlayerPage::ScanAsync() {
  if (scanning_) co_return;
  std::optional<ScanResult> result;
  {
    FlagGuard guard(scanning_);
    result = co_await OpenScannerAsync();
  }
  co_await HandleScanAsync(std::move(result));
}

// The scanner itself; its unexpected errors (no page to show it over) end in
// the error overlay.
platform::Task<std::optional<ScanResult>> CardPlayerPage::OpenScannerAsync() {
  std::optional<ScanResult> result;
  try {
    result = co_await scanner_->ScanAsync();
  } catch (const platform::OperationCanceledException&) {
    throw;
  } catch (const std::exception&) {
    error_message_ = std::string(card_texts::Unexpected);
  }
  lifetime_.Token().ThrowIfCancellationRequested();
  co_return result;
}

platform::Task<void> CardPlayerPage::HandleScanAsync(std::optional<ScanResult> result) {
  if (!result || result->Kind == ScanOutcome::Cancelled) co_return;
  if (result->Kind == ScanOutcome::PermissionDenied) {
    error_message_ = std::string(card_texts::CameraPermission);
    scanner_->OpenAppSettings();
    co_return;
  }
  co_await SubmitCodeAsync(result->Value.value_or(""));
}

platform::Task<void> CardPlayerPage::SubmitCodeAsync(std::string code) {
  code_ = core::Trim(code);
  co_await ResolveAsync(false);
}

platform::Task<void> CardPlayerPage::ResolveAsync(bool force) {
  CancelJob();
  resolve_source_ = platform::CancellationSource::CreateLinked({lifetime_.Token()});
  const platform::CancellationToken token = resolve_source_->Token();
  view_ = CardView::Resolving;
  step_ = ui::ResolveStep::Requesting;
  StateHasChanged();
  try {
    std::optional<core::ResolveResponse> reply = co_await PollWhilePendingAsync(force, token);
    if (reply && reply->Status == core::ResolveStatus::Ready && reply->Song) {
      step_ = ui::ResolveStep::Opening;
      StateHasChanged();
      co_await ApplyResolutionAsync(std::move(*reply), token);
    } else if (reply && reply->Status == core::ResolveStatus::Failed) {
      failure_message_ = reply->Message;
      view_ = CardView::Failed;
    } else {
      // Still pending at the limit, an unknown status, or ready without a song.
      failure_message_ = std::string(card_texts::Timeout);
      view_ = CardView::Failed;
    }
  } catch (const platform::OperationCanceledException&) {
    // A newer job, a cancel or the page's end: this job changes nothing more.
  } catch (const ApiException& error) {
    if (token.IsCancellationRequested()) co_return;
    error_message_ = error.what();
    view_ = CardView::Scan;
  } catch (const std::exception&) {
    if (token.IsCancellationRequested()) co_return;
    error_message_ = std::string(card_texts::Unexpected);
    view_ = CardView::Scan;
  }
}

// The first request, then one more every poll interval while the reply is
// pending and the limit has not passed since before the first request.
platform::Task<std::optional<core::ResolveResponse>> CardPlayerPage::PollWhilePendingAsync(
    bool force, platform::CancellationToken token) {
  const auto started = clock_->Now();
  std::optional<core::ResolveResponse> reply =
      co_await api_->ResolveLinkAsync(code_, coordinator_->SelectedServiceKey(), force, token);
  token.ThrowIfCancellationRequested();
  while (IsPending(reply) && clock_->Now() - started < ResolveLimit) {
    step_ = ui::ResolveStep::Waiting;
    StateHasChanged();
    co_await clock_->DelayAsync(PollInterval, token);
    token.ThrowIfCancellationRequested();
    reply = co_await api_->ResolveAsync(code_, coordinator_->SelectedServiceKey(), false, token);
    token.ThrowIfCancellationRequested();
  }
  co_return reply;
}

void CardPlayerPage::CancelJob() {
  if (resolve_source_) resolve_source_->Cancel();
}

void CardPlayerPage::CancelResolve() {
  CancelJob();
  view_ = CardView::Scan;
}

platform::Task<void> CardPlayerPage::RetryResolveAsync() {
  if (!code_) co_return;
  co_await ResolveAsync(true);
}

platform::Task<void> CardPlayerPage::ApplyResolutionAsync(core::ResolveResponse response,
                                                          platform::CancellationToken token) {
  song_ = response.Song;
  status_ = ui::PlaybackStatus::Default;
  switch_dialog_open_ = false;
  other_link_ = FirstPlayableLink(response.Links, *coordinator_);
  other_service_ = other_link_ ? core::ServiceCatalog::Find(other_link_->ServiceKey) : std::nullopt;
  ++scan_count_;
  ads_->CountEvent();
  view_ = CardView::Playing;
  if (coordinator_->IsPreview()) {
    co_await PlayPreviewAsync(token);
    co_return;
  }
  std::optional<core::PlaybackLink> link =
      response.Link ? response.Link : FallbackLinkOf(response.Links, coordinator_->SelectedServiceKey());
  if (link) {
    co_await OpenLinkAsync(std::move(*link), token);
  } else {
    switch_dialog_open_ = other_link_.has_value();
  }
}

platform::Task<void> CardPlayerPage::OpenLinkAsync(core::PlaybackLink link, platform::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  try {
    PlaybackResult result = co_await coordinator_->OpenAsync(song_.value_or(core::Song{}), std::move(link), token);
    token.ThrowIfCancellationRequested();
    if (!result.Success && result.Message) snackbar_->Add(*result.Message, Severity::Warning);
  } catch (const platform::OperationCanceledException&) {
    throw;
  } catch (const std::exception& error) {
    snackbar_->Add(error.what(), Severity::Error);
  }
}

platform::Task<void> CardPlayerPage::PlayPreviewAsync(platform::CancellationToken token) {
  try {
    PlaybackResult result = co_await coordinator_->PlayPreviewAsync(song_.value_or(core::Song{}), token);
    token.ThrowIfCancellationRequested();
    if (!result.Success && result.Message) snackbar_->Add(*result.Message, Severity::Warning);
  } catch (const platform::OperationCanceledException&) {
  }
}

platform::Task<void> CardPlayerPage::SwitchServiceAsync() {
  switch_dialog_open_ = false;
  if (!other_link_) co_return;
  co_await OpenLinkAsync(*other_link_, lifetime_.Token());
}

platform::Task<void> CardPlayerPage::OpenInServiceAsync() {
  if (coordinator_->IsPreview() && song_) {
    co_await PlayPreviewAsync(lifetime_.Token());
    co_return;
  }
  std::optional<core::PlaybackLink> link = coordinator_->CurrentLink() ? coordinator_->CurrentLink() : other_link_;
  if (!link || !song_) co_return;
  std::shared_ptr<IMusicServiceProvider> provider = coordinator_->GetProvider(link->ServiceKey);
  if (!provider) co_return;
  co_await provider->OpenAsync(*song_, *link, lifetime_.Token());
}

platform::Task<void> CardPlayerPage::ReportSongAsync() {
  std::optional<core::SongReportResponse> reply;
  try {
    reply = co_await coordinator_->ReportAsync(code_.value_or(""), lifetime_.Token());
  } catch (const ApiException& error) {
    snackbar_->Add(error.what(), Severity::Error);
    co_return;
  }
  if (reply && reply->Outcome == core::ReportOutcome::Corrected) {
    snackbar_->Add(std::string(card_texts::ReportCorrected), Severity::Info);
    coordinator_->Stop();
    co_await ResolveAsync(false);
    co_return;
  }
  std::string_view text = report_texts::Generic;
  if (reply && reply->Outcome == core::ReportOutcome::Recorded) {
    text = reply->IsDuplicate ? card_texts::ReportDuplicate : card_texts::ReportReceived;
  } else if (reply && reply->Outcome == core::ReportOutcome::Declined) {
    text = report_texts::Declined;
  } else if (reply && reply->Outcome == core::ReportOutcome::UnderReview) {
    text = card_texts::ReportUnderReview;
  }
  snackbar_->Add(std::string(text), Severity::Info);
}

platform::Task<void> CardPlayerPage::NextCardAsync() {
  if (scanning_) co_return;
  std::optional<ScanResult> result;
  {
    FlagGuard guard(scanning_);
    // A preview still loading for the card being left must not start later.
    CancelJob();
    switch_dialog_open_ = false;
    co_await ads_->MaybeShowInterstitialAsync();
    lifetime_.Token().ThrowIfCancellationRequested();
    coordinator_->Stop();
    status_ = ui::PlaybackStatus::Default;
    song_.reset();
    view_ = CardView::Scan;
    StateHasChanged();
    result = co_await OpenScannerAsync();
  }
  co_await HandleScanAsync(std::move(result));
}

}  // namespace cantivale::app
