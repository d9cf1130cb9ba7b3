// Reads the QR codes in one part of a camera frame with zxing-cpp, in one
// way: a pass names the part (the viewfinder's, the area round it reaching
// half the viewfinder's side beyond each edge, or the whole picture, read
// halved), the binarizer, whether the picture is inverted first (light
// modules on a dark card) and whether the part is enlarged first (tiny
// modules). Only codes that decode completely are returned, with their
// outlines in the picture's pixels. Pure and thread-safe: the decoder thread
// calls it.
//
//   auto found = ReadQrPass(frame, {.Part = QrPass::Region::Viewfinder});
#pragma once

#include <vector>

#include "host/camera/code_outline.hpp"
#include "host/camera/grey_frame.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

struct QrPass {
  enum class Region { Viewfinder, AroundViewfinder, WholePicture };
  enum class Binarizer { LocalAverage, GlobalHistogram };

  Region Part = Region::Viewfinder;
  Binarizer Threshold = Binarizer::LocalAverage;
  bool Inverted = false;
  bool Enlarged = false;
};

struct FoundQrCode {
  platform::BarcodeResult Code;
  CodeOutline Outline;
};

std::vector<FoundQrCode> ReadQrPass(const CameraFrame& frame, const QrPass& pass);

}  // namespace cantivale::host
