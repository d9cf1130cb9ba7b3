// A piece of output handed to a component as a parameter (child content, a
// layout's body). An empty fragment renders nothing.
//
//   m.ChildContent = [&](RenderBuilder& b) { b.Text("Are you sure?"); };
#pragma once

#include <functional>

namespace cantivale::platform {

class RenderBuilder;

using RenderFragment = std::function<void(RenderBuilder&)>;

}  // namespace cantivale::platform
