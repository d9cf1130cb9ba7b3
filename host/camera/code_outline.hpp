// Where a code lies in a camera picture: its four corners in the picture's
// pixels, in order round it. The reader keeps a code only when its outline
// overlaps the viewfinder (a card held close or off-centre does, the next
// card on the table does not) and ranks the codes by how near their centres
// lie to the viewfinder's.
//
//   CodeOutline outline{{{10, 10}, {60, 12}, {58, 62}, {8, 60}}};
//   if (outline.Overlaps(frame.Viewfinder)) ...
#pragma once

#include <array>

#include "host/camera/grey_frame.hpp"

namespace cantivale::host {

struct OutlinePoint {
  double X = 0;
  double Y = 0;
};

struct CodeOutline {
  std::array<OutlinePoint, 4> Corners;

  OutlinePoint Centre() const;
  // True when the outline and the rectangle share any area or edge; the
  // outline is taken as convex, as a flat card seen by a camera is.
  bool Overlaps(const PixelRect& rect) const;
};

}  // namespace cantivale::host
