// Reads the QR codes of the camera frames of one scan, cheapest first. The
// page sends each video frame's viewfinder part first, read the cheap way;
// only when that finds nothing, and the reader asks for it, does the page
// send the whole picture, read by the fallbacks: the area round the
// viewfinder (a card held close or off-centre, light modules on a dark card),
// the viewfinder's part with the other binarizer (low contrast) or enlarged
// (tiny modules), and the whole picture halved (a card filling it). Only
// codes whose outline overlaps the viewfinder count: the next card on the
// table or a poster beside it never does. Codes come nearest the
// viewfinder's centre first.
//
// The fallbacks cost several times the cheap pass, so the reader asks for the
// whole picture every frame only for the first frames in which the viewfinder
// shows fine detail after a while without (a card coming into view), and
// else every few frames: nothing in view, a code it cannot read or a screen
// of noise keep a small share of a core. Not thread-safe: one reader serves the decoder thread.
//
//   CameraFrameReader reader;
//   FrameReading reading = reader.Read(part, FramePart::Viewfinder);
//   if (reading.Next == FramePart::WholePicture) reading = reader.Read(whole, FramePart::WholePicture);
#pragma once

#include "host/camera/grey_frame.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

// What a frame holds: the viewfinder's part of a video frame alone, or its whole picture.
enum class FramePart { Viewfinder, WholePicture };

struct FrameReading {
  platform::BarcodeResults Codes;
  // What to read next: the same video frame's whole picture, or the next video frame's viewfinder part.
  FramePart Next = FramePart::Viewfinder;
};

class CameraFrameReader {
 public:
  FrameReading Read(const CameraFrame& frame, FramePart part);

 private:
  bool WholePictureWanted(const CameraFrame& frame);

  int detailed_frames_ = 0;
  int plain_frames_ = 0;
  int frames_since_whole_ = 0;
};

}  // namespace cantivale::host
