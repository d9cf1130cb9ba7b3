// The shell message that shows, updates or closes the modal layer of a native
// camera page: its texts, looks and camera state as JSON, or null to close.
// The shell draws the layout; every value shown comes from here.
//
//   window.Send(NativePageMessage(layer_id, page.get(), true));   // show or update
//   window.Send(NativePageMessage(layer_id, nullptr, true));      // close
#pragma once

#include <cstdint>
#include <string>

#include "platform/pages/camera_page.hpp"

namespace cantivale::host {

std::string NativePageMessage(std::uint64_t layer_id, const platform::CameraPage* page, bool animated);

}  // namespace cantivale::host
