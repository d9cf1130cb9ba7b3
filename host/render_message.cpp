#include "host/render_message.hpp"

#include "platform/runtime/html_writer.hpp"
#include "platform/runtime/renderer.hpp"

namespace cantivale::host {

// Written by hand around the page, which goes in escaped for JSON as it is
// written: the largest message is gone over once.
std::string RenderMessage(const platform::Renderer& renderer) {
  std::string message = R"({"t":"render","version":)" + std::to_string(renderer.RenderVersion()) + R"(,"html":")";
  if (const auto* root = renderer.Root()) platform::HtmlWriter::AppendPageAsJsonText(message, root->RenderedNodes());
  message += R"("})";
  return message;
}

}  // namespace cantivale::host
