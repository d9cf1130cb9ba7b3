// The now-playing screen: a spinning disc while the players guess, then, once
// revealed, the answer card with the year, title and artist and a report
// button. Offers to open (or replay) the song again, to reveal or hide the
// answer and to go on with the next card. The page owns the revealed flag.
//
//   b.Component<NowPlayingScreen>({.Status = status_,
//                                  .Song = song_,
//                                  .ServiceName = SelectedServiceName(),
//                                  .OnReveal = Callback(&CardPlayerPage::ToggleReveal),
//                                  .OnNextCard = Callback(&CardPlayerPage::NextCardAsync),
//                                  .IsPreview = coordinator_->IsPreview()});
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/song.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/playback_status.hpp"

namespace cantivale::ui {

struct NowPlayingScreenParameters {
  // Only Revealed is read.
  PlaybackStatus Status = PlaybackStatus::Default;
  std::optional<core::Song> Song = {};
  // The service that plays the song.
  std::string ServiceName = {};
  platform::EventCallback<> OnReveal = {};
  // Shown only while the answer is.
  platform::EventCallback<> OnReport = {};
  // The next-card button and the header's close button.
  platform::EventCallback<> OnNextCard = {};
  bool IsPreview = false;
  platform::EventCallback<> OnOpenInService = {};
  // Nothing plays: the preview is missing or failed, or nothing was opened
  // in the service. The caption says so instead of claiming it plays.
  bool NotPlaying = false;
  // The song is still starting (the preview loads, the app opens); the
  // caption says so until it plays or fails.
  bool Starting = false;

  bool operator==(const NowPlayingScreenParameters&) const = default;
};

class NowPlayingScreen : public platform::ComponentOf<NowPlayingScreenParameters> {
 public:
  // Shown in the year box of a song without a year.
  static constexpr std::string_view YearPlaceholder = "????";
  // The same label as the play screen's report button.
  static constexpr std::string_view ReportLabel = "Report a problem with this song";

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  std::string Caption() const;
  void RenderStage(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderAnswer(platform::RenderBuilder& b, const core::Song& song);
  void RenderPrompt(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderActions(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
