// Whether the viewfinder's part of a camera frame shows fine detail, as a
// code's modules do (a card aimed at the viewfinder, also one held too close
// or stained to read there), rather than a plain table, a wall or a box edge.
// The reader reads the whole picture every frame only while it does. A cheap
// look: a few rows sampled, steps between pixels two apart counted.
//
//   if (ShowsFineDetail(frame)) ...
#pragma once

#include "host/camera/grey_frame.hpp"

namespace cantivale::host {

bool ShowsFineDetail(const CameraFrame& frame);

}  // namespace cantivale::host
