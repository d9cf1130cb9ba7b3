// The shell protocol between app-host and the shell page: JSON objects with a
// type member t. ParsePageMessage reads what a page sends and refuses anything
// else; the *Message functions write what app-host sends.
//
//   if (auto message = ParsePageMessage(text)) std::visit(handler, *message);
//   else channel.Close(CloseReason::ProtocolError);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "platform/runtime/render_update.hpp"

namespace cantivale::host {

// A user event on an element that carries a handler id.
struct PageEvent {
  std::string HandlerId;
  std::string EventName;
  std::string Value;
};

// The page's address changed by the browser's back or forward (IsLinkClick
// false), or the user clicked a link to an address of the app (true).
struct PageLocation {
  std::string Address;
  bool IsLinkClick = false;
};

// The answer to a script call.
struct PageReply {
  std::uint64_t CallId = 0;
  bool Succeeded = false;
  boost::json::value Value;
  std::string Error;
};

// The page became visible again.
struct PageResumed {};

// The user closed the full-screen ad that covered the page.
struct PageInterstitialClosed {};

// What the page's device can do, reported once per connection.
struct PageCapabilities {
  bool CanCapturePhotos = false;
};

// The page shows the render of this version.
struct PageRendered {
  std::uint64_t Version = 0;
};

// What happened to the modal layer of a native page that app-host opened
// with the layer id: it is on screen, one of its buttons was clicked, the
// browser's back action or the tab going hidden reached it, or the running
// camera told whether it offers a torch.
struct PageNativeEvent {
  enum class Kind { Shown, Click, Back, Hidden, Torch };
  std::uint64_t LayerId = 0;
  Kind What = Kind::Shown;
  // Click: the button's position in the layer's button row.
  std::size_t Button = 0;
  // Torch: whether the camera offers one.
  bool Available = false;
};

// The page cannot apply edits to what it shows (it missed some) and needs the whole page.
struct PageResync {};

using PageMessage = std::variant<PageEvent, PageLocation, PageReply, PageResumed, PageRendered,
                                 PageInterstitialClosed, PageNativeEvent, PageCapabilities, PageResync>;

// Nothing for text that is not one well-formed message of the protocol.
std::optional<PageMessage> ParsePageMessage(std::string_view text);

// The edits that take a page showing version base to version.
std::string EditsMessage(std::uint64_t version, std::uint64_t base, const platform::RenderUpdate& update);
std::string NavigateMessage(std::string_view address, bool replace);
// Undo the browser's last back or forward step.
std::string RestoreMessage();
// Shows the main page's banner slot with a banner labelled label, or hides it.
std::string BannerMessage(bool visible, std::string_view label);
// Covers the window with a full-screen ad labelled label, or uncovers it.
std::string InterstitialMessage(bool visible, std::string_view label);
std::string CallMessage(std::uint64_t call_id, std::string_view function, const boost::json::array& arguments);

}  // namespace cantivale::host
