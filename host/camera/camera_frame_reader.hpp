// Reads the QR codes of the camera frames of one scan, cheapest first. The
// page sends each video frame's viewfinder part first, which is read the
// cheap way; only when that finds nothing does it send the whole picture,
// read by the fallbacks: the viewfinder's part with the other binarizer,
// inverted (light modules on a dark card) or enlarged (tiny modules), and the
// whole picture for a card held close or off the viewfinder. The fallbacks
// cost several times the cheap pass, so each frame runs only its share of
// them and the next frames go on with the others. Codes come nearest the
// viewfinder's centre first, so that the card aimed at wins over a
// neighbouring one. Not thread-safe: one reader serves the decoder thread.
//
//   CameraFrameReader reader;
//   platform::BarcodeResults codes = reader.Read(part, FramePart::Viewfinder);
//   if (codes.empty()) codes = reader.Read(whole, FramePart::WholePicture);
#pragma once

#include <cstddef>

#include "host/camera/grey_frame.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

// What a frame holds: the viewfinder's part of a video frame alone, or its whole picture.
enum class FramePart { Viewfinder, WholePicture };

class CameraFrameReader {
 public:
  platform::BarcodeResults Read(const CameraFrame& frame, FramePart part);

 private:
  std::size_t frames_read_ = 0;
};

}  // namespace cantivale::host
