/*
 * Tells whether a code's four-cornered outline meets an upright rectangle, and finds the outline's
 * middle. Overlaps projects both shapes onto six axes, the rectangle's two and one for each
 * outline edge, and compares the resulting spans. A single axis on which the spans do not meet
 * proves the shapes apart.
 */
#include "host/camera/code_outline.hpp"

#include <algorithm>
#include <limits>

namespace cantivale::host {

namespace {

struct Span {
  // Starts inside out, so that the first Add sets both ends.
  double Low = std::numeric_limits<double>::max();
  double High = std::numeric_limits<double>::lowest();

  void Add(double value) {
    Low = std::min(Low, value);
    High = std::max(High, value);
  }
  // Equal ends meet too, so shapes that merely touch count as overlapping.
  bool Meets(const Span& other) const { return Low <= other.High && other.Low <= High; }
};

template <std::size_t N>
Span Projected(const std::array<OutlinePoint, N>& points, OutlinePoint axis) {
  Span span;
  for (const OutlinePoint& point : points) span.Add(point.X * axis.X + point.Y * axis.Y);
  return span;
}

}  // namespace

OutlinePoint CodeOutline::Centre() const {
  OutlinePoint sum;
  for (const OutlinePoint& corner : Corners) sum = {sum.X + corner.X, sum.Y + corner.Y};
  return {sum.X / Corners.size(), sum.Y / Corners.size()};
}

// Two convex shapes are apart exactly when their shadows on one of their
// edges' normals are apart.
bool CodeOutline::Overlaps(const PixelRect& rect) const {
  const double right = rect.Left + rect.Width;
  const double bottom = rect.Top + rect.Height;
  const std::array<OutlinePoint, 4> box{{{static_cast<double>(rect.Left), static_cast<double>(rect.Top)},
                                         {right, static_cast<double>(rect.Top)},
                                         {right, bottom},
                                         {static_cast<double>(rect.Left), bottom}}};
  std::array<OutlinePoint, 6> axes{{{1, 0}, {0, 1}}};
  for (std::size_t i = 0; i < Corners.size(); ++i) {
    const OutlinePoint& from = Corners[i];
    const OutlinePoint& to = Corners[(i + 1) % Corners.size()];
    // The edge turned a quarter: from (10, 10) to (60, 12) gives (-2, 50). The axis needs no unit
    // length, as it stretches both spans alike.
    axes[i + 2] = {from.Y - to.Y, to.X - from.X};
  }
  return std::ranges::all_of(axes,
                             [&](OutlinePoint axis) { return Projected(Corners, axis).Meets(Projected(box, axis)); });
}

}  // namespace cantivale::host
