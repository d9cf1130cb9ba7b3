// The render message of the shell protocol: the whole page the renderer
// shows, for a page that connects or asks for all of it again.
//
//   window.Send(RenderMessage(renderer));   // {"t":"render","version":7,"html":"<main ..."}
#pragma once

#include <string>

namespace cantivale::platform {
class Renderer;
}  // namespace cantivale::platform

namespace cantivale::host {

// The page at the renderer's current version.
std::string RenderMessage(const platform::Renderer& renderer);

}  // namespace cantivale::host
