// The road of one card: scan, resolve with polling, play, and the playing
// view's actions (switch service, open again, report, next card).
#include <exception>
#include <utility>

#include "app/ads/ad_service.hpp"
#include "app/api/api_exception.hpp"
#include "app/pages/card/card_player_page.hpp"
#include "app/pages/common/flag_guard.hpp"
#include "app/pages/common/report_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/resolve_and_play.hpp"
#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "core/service_catalog.hpp"
#include "core/text.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/kit/snackbar_service.hpp"

namespace cantivale::app {

namespace {

using platform::kit::Severity;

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
  Lifetime().ThrowIfCancellationRequested();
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
  resolve_source_ = platform::CancellationSource::CreateLinked({Lifetime()});
  const platform::CancellationToken token = resolve_source_->Token();
  view_ = CardView::Resolving;
  step_ = ui::ResolveStep::Requesting;
  StateHasChanged();
  try {
    core::ResolveResponse reply = co_await flow_->ResolveAsync(code_, force, token, [this] {
      step_ = ui::ResolveStep::Waiting;
      StateHasChanged();
    });
    if (reply.Status == core::ResolveStatus::Ready && reply.Song) {
      step_ = ui::ResolveStep::Opening;
      StateHasChanged();
      co_await ApplyResolutionAsync(std::move(reply), token);
    } else if (reply.Status == core::ResolveStatus::Failed) {
      failure_message_ = reply.Message;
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
  not_playing_ = false;
  switch_dialog_open_ = false;
  other_link_ = flow_->OtherLink(response);
  other_service_ = other_link_ ? core::ServiceCatalog::Find(other_link_->ServiceKey) : std::nullopt;
  ++scan_count_;
  ads_->CountEvent();
  view_ = CardView::Playing;
  // Named steps: GCC 12 miscompiles a co_await on temporaries inside a condition.
  auto playing = flow_->PlayAsync(*song_, flow_->ServiceLink(response), token);
  const bool tried = co_await ShowPlayedAsync(std::move(playing), token);
  if (!tried) {
    // No link of the chosen service: offer the other one, if there is one.
    switch_dialog_open_ = other_link_.has_value();
  }
}

// What playing came to: a failure's message as a warning; an error of an
// open (not of a preview, nor a cancellation) as an error. False when there
// was nothing to play.
platform::Task<bool> CardPlayerPage::ShowPlayedAsync(platform::Task<std::optional<PlaybackResult>> playing,
                                                     platform::CancellationToken token) {
  std::optional<PlaybackResult> result;
  try {
    FlagGuard starting(starting_);
    result = co_await std::move(playing);
  } catch (const std::exception& error) {
    if (coordinator_->IsPreview() || platform::IsCancellation(std::current_exception())) throw;
    not_playing_ = true;
    snackbar_->Add(error.what(), Severity::Error);
    co_return true;
  }
  token.ThrowIfCancellationRequested();
  not_playing_ = !result || !result->Success;
  if (result && !result->Success && result->Message) snackbar_->Add(*result->Message, Severity::Warning);
  co_return result.has_value();
}

platform::Task<void> CardPlayerPage::SwitchServiceAsync() {
  switch_dialog_open_ = false;
  if (!other_link_ || !song_) co_return;
  auto playing = flow_->PlayAsync(*song_, other_link_, Lifetime());
  co_await ShowPlayedAsync(std::move(playing), Lifetime());
}

platform::Task<void> CardPlayerPage::OpenInServiceAsync() {
  if (!song_) co_return;
  auto playing = flow_->PlayAgainAsync(*song_, other_link_, Lifetime());
  co_await ShowPlayedAsync(std::move(playing), Lifetime());
}

platform::Task<void> CardPlayerPage::ReportSongAsync() {
  // A second tap while the first report is on its way would send the song twice.
  if (reporting_) co_return;
  std::optional<core::SongReportResponse> reply;
  try {
    FlagGuard guard(reporting_);
    reply = co_await coordinator_->ReportAsync(code_.value_or(""), Lifetime());
  } catch (const ApiException& error) {
    snackbar_->Add(error.what(), Severity::Error);
    co_return;
  }
  snackbar_->Add(std::string(report_texts::ReplyText(reply, card_texts::ReportWording, coordinator_->IsPreview())),
                 Severity::Info);
  if (reply && reply->Outcome == core::ReportOutcome::Corrected) {
    coordinator_->Stop();
    co_await ResolveAsync(false);
  }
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
    Lifetime().ThrowIfCancellationRequested();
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
