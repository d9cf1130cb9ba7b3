/*
 * Paints a picture of modules into a larger grey frame by working backwards from frame pixels to
 * the code. The corners of the turned, tilted square give a matrix from the unit square to the
 * frame, and its inverse tells which module a sample point falls on. Samples are mixed with what
 * the frame already holds, so the frame must be filled first; a stain goes on after the code, and
 * noise last if it is to cover both.
 */
#include "tests/support/qr_video/camera_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace cantivale::testing {

namespace {

// Samples along each side of a pixel, so 9 in all, at 1/6, 1/2 and 5/6 of its width and height.
constexpr int kSamples = 3;

using Matrix = std::array<double, 9>;

struct Point {
  double X;
  double Y;
};

// The projective map of the unit square onto the quadrilateral a, b, c, d
// (corners in order round it), as a 3 x 3 matrix.
Matrix SquareToQuad(Point a, Point b, Point c, Point d) {
  // Both sums are 0 for a parallelogram, as with no tilt; g and h are then 0 and the map is
  // affine.
  const double sx = a.X - b.X + c.X - d.X;
  const double sy = a.Y - b.Y + c.Y - d.Y;
  const double dx1 = b.X - c.X;
  const double dx2 = d.X - c.X;
  const double dy1 = b.Y - c.Y;
  const double dy2 = d.Y - c.Y;
  // Zero when b, c and d lie on one line, so those three corners must span a triangle.
  const double det = dx1 * dy2 - dx2 * dy1;
  const double g = (sx * dy2 - dx2 * sy) / det;
  const double h = (dx1 * sy - sx * dy1) / det;
  return {b.X - a.X + g * b.X, d.X - a.X + h * d.X, a.X, b.Y - a.Y + g * b.Y, d.Y - a.Y + h * d.Y, a.Y, g, h, 1};
}

Matrix Inverse(const Matrix& m) {
  const Matrix adjugate{m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
  const double det = m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6];
  Matrix inverse{};
  std::transform(adjugate.begin(), adjugate.end(), inverse.begin(), [det](double v) { return v / det; });
  return inverse;
}

Point Map(const Matrix& m, double x, double y) {
  const double w = m[6] * x + m[7] * y + m[8];
  return {(m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w};
}

// Corners run clockwise from the top left, as SquareToQuad expects. Side 200 and Tilt 0.2 give
// half 100 and top 80: a top edge of 160 over a bottom edge of 200. With y growing downwards, a
// turn of 90 degrees takes (-80, -100) to (100, -80), which is clockwise.
std::array<Point, 4> Corners(const CodeView& view) {
  const double half = view.Side / 2;
  const double top = half * (1 - view.Tilt);
  const std::array<Point, 4> square{{{-top, -half}, {top, -half}, {half, half}, {-half, half}}};
  const double turn = view.Angle * std::numbers::pi / 180;
  std::array<Point, 4> corners{};
  std::transform(square.begin(), square.end(), corners.begin(), [&](Point p) {
    return Point{view.CentreX + p.X * std::cos(turn) - p.Y * std::sin(turn),
                 view.CentreY + p.X * std::sin(turn) + p.Y * std::cos(turn)};
  });
  return corners;
}

}  // namespace

void DrawCode(host::GreyFrame& frame, const host::GreyFrame& code, const CodeView& view) {
  const auto corners = Corners(view);
  const Matrix to_code = Inverse(SquareToQuad(corners[0], corners[1], corners[2], corners[3]));
  auto [min_x, max_x] = std::minmax({corners[0].X, corners[1].X, corners[2].X, corners[3].X});
  auto [min_y, max_y] = std::minmax({corners[0].Y, corners[1].Y, corners[2].Y, corners[3].Y});
  const int left = std::max(0, static_cast<int>(min_x));
  const int right = std::min(frame.Width - 1, static_cast<int>(max_x) + 1);
  const int top = std::max(0, static_cast<int>(min_y));
  const int bottom = std::min(frame.Height - 1, static_cast<int>(max_y) + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      int inside = 0;
      int sum = 0;
      for (int sample = 0; sample < kSamples * kSamples; ++sample) {
        const Point uv =
            Map(to_code, x + (sample % kSamples + 0.5) / kSamples, y + (sample / kSamples + 0.5) / kSamples);
        // The upper bounds are exclusive: a value of 1 would index one row or column past the
        // code.
        if (uv.X < 0 || uv.Y < 0 || uv.X >= 1 || uv.Y >= 1) continue;
        const auto module = code.Pixels[static_cast<std::size_t>(uv.Y * code.Height) * code.Width +
                                        static_cast<std::size_t>(uv.X * code.Width)];
        sum += module == 0 ? view.Dark : view.Light;
        ++inside;
      }
      if (inside == 0) continue;
      auto& pixel = frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x];
      // Samples off the code keep the old grey: 6 dark ones of 0 and a pixel of 90 give (0 + 90 *
      // 3) / 9 = 30.
      pixel = static_cast<std::uint8_t>((sum + pixel * (kSamples * kSamples - inside)) / (kSamples * kSamples));
    }
  }
}

void Stain(host::GreyFrame& frame, const CodeView& view) {
  const double radius = view.Side * 0.22;
  const auto level = static_cast<std::uint8_t>((view.Dark + view.Light) / 2);
  for (int y = 0; y < frame.Height; ++y) {
    for (int x = 0; x < frame.Width; ++x) {
      if (std::hypot(x - view.CentreX, y - view.CentreY) < radius)
        frame.Pixels[static_cast<std::size_t>(y) * frame.Width + x] = level;
    }
  }
}

void AddNoise(host::GreyFrame& frame, double deviation, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0, deviation);
  // Clamping comes before the cast, since converting a double outside the byte's range is
  // undefined.
  for (auto& pixel : frame.Pixels) pixel = static_cast<std::uint8_t>(std::clamp(pixel + noise(random), 0.0, 255.0));
}

}  // namespace cantivale::testing
