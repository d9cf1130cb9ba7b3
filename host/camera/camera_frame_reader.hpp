// Reads the QR codes of the camera frames of one scan, cheapest first: the
// part behind the viewfinder, then its fallbacks (the other binarizer, the
// inverse for light modules on a dark card, the part enlarged for tiny
// modules), then the whole picture for a card held close or off the
// viewfinder. The whole-picture passes cost several times the rest, so each
// frame runs only its share of them and the next frames go on with the
// others. Codes come nearest the viewfinder's centre first, so that the
// card aimed at wins over a neighbouring one. Not thread-safe: one reader
// serves the decoder thread.
//
//   CameraFrameReader reader;
//   platform::BarcodeResults codes = reader.Read(frame);
#pragma once

#include <cstddef>

#include "host/camera/grey_frame.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

class CameraFrameReader {
 public:
  platform::BarcodeResults Read(const CameraFrame& frame);

 private:
  std::size_t frames_read_ = 0;
};

}  // namespace cantivale::host
