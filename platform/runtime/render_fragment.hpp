// A piece of output handed to a component as a parameter (child content, a
// layout's body). An empty fragment renders nothing. The component that holds
// it may run it again in a render of its own, after the author's Render has
// returned: capture this and values, never the author's locals by reference.
//
//   m.ChildContent = [this](RenderBuilder& b) { b.Text(QuitPromptTitle()); };
#pragma once

#include <functional>

namespace cantivale::platform {

class RenderBuilder;

using RenderFragment = std::function<void(RenderBuilder&)>;

}  // namespace cantivale::platform
