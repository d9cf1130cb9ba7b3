// Camera-like pictures of QR codes for the camera's tests and benchmark: a
// code (as QrImage draws it, or any picture of modules with its quiet zone)
// seen turned, tilted and scaled, in given dark and light levels, over a
// plain scene, a stain over a code's middle, and sensor noise over the whole
// picture.
//
//   host::GreyFrame frame = testing::BlankImage(640, 480, 0x50);
//   testing::DrawCode(frame, QrImage("HITS-1", 1), {.CentreX = 320, .CentreY = 240, .Side = 200, .Angle = 45});
//   testing::AddNoise(frame, 6.0, 1);
#pragma once

#include <cstdint>

#include "host/camera/grey_frame.hpp"

namespace cantivale::testing {

struct CodeView {
  double CentreX = 0;
  double CentreY = 0;
  // The side of the code with its quiet zone, in the picture's pixels.
  double Side = 0;
  // Turned clockwise, in degrees.
  double Angle = 0;
  // The code's top edge shortened by this share of its width (0 to 1): seen at a slant.
  double Tilt = 0;
  // Levels for the code's dark modules and for its light ones and quiet zone;
  // a light code on a dark card swaps them.
  std::uint8_t Dark = 0;
  std::uint8_t Light = 0xFF;
};

// Draws code (0 dark, anything else light) into frame as view says, averaging
// a few samples a pixel as a lens does.
void DrawCode(host::GreyFrame& frame, const host::GreyFrame& code, const CodeView& view);
// Covers the middle of a code drawn as view says with a blot halfway between
// its dark and light levels, too large for its error correction, leaving its
// finder patterns whole: a card that is found but cannot be read.
void Stain(host::GreyFrame& frame, const CodeView& view);
// Adds Gaussian noise of the given standard deviation, the same for a seed.
void AddNoise(host::GreyFrame& frame, double deviation, unsigned seed);

}  // namespace cantivale::testing
