#include "platform/runtime/html_writer.hpp"

#include <algorithm>
#include <array>

#include "platform/runtime/component_base.hpp"

namespace cantivale::platform {

namespace {

constexpr std::array<std::string_view, 13> kVoidElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"};

constexpr std::array<EventKind, 3> kEvents = {EventKind::Click, EventKind::Input, EventKind::Change};

bool IsVoid(std::string_view tag) {
  return std::find(kVoidElements.begin(), kVoidElements.end(), tag) != kVoidElements.end();
}

}  // namespace

std::string HtmlWriter::Write(const std::vector<Node>& nodes) {
  std::string out;
  HtmlWriter(out).WriteNodes(nodes);
  return out;
}

void HtmlWriter::WriteNodes(const std::vector<Node>& nodes) {
  for (const auto& node : nodes) {
    if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
      WriteElement(*element);
    } else if (const auto* text = std::get_if<TextNode>(&node.Content)) {
      WriteEscaped(text->Text);
    } else if (const auto* markup = std::get_if<MarkupNode>(&node.Content)) {
      out_ += markup->Markup;
    } else {
      WriteNodes(std::get<ComponentNode>(node.Content).Instance->RenderedNodes());
    }
  }
}

void HtmlWriter::WriteElement(const ElementNode& element) {
  out_ += '<';
  out_ += element.Tag;
  for (const auto& attribute : element.Attributes) WriteAttribute(attribute.Name, attribute.Value);
  for (const auto& binding : element.Events) {
    out_ += " data-on-";
    out_ += EventName(binding.Kind);
    out_ += "=\"";
    out_ += std::to_string(binding.HandlerId);
    out_ += '"';
  }
  for (auto kind : kEvents) {
    if (element.Stops(kind)) WriteFlag(" data-stop-", EventName(kind));
    if (element.Prevents(kind)) WriteFlag(" data-prevent-", EventName(kind));
  }
  if (!element.Key.empty()) WriteAttribute("data-key", element.Key);
  out_ += '>';
  if (IsVoid(element.Tag)) return;
  WriteNodes(element.Children);
  out_ += "</";
  out_ += element.Tag;
  out_ += '>';
}

void HtmlWriter::WriteAttribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  WriteEscaped(value);
  out_ += '"';
}

void HtmlWriter::WriteFlag(std::string_view prefix, std::string_view event) {
  out_ += prefix;
  out_ += event;
}

void HtmlWriter::WriteEscaped(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out_ += "&amp;"; break;
      case '<': out_ += "&lt;"; break;
      case '>': out_ += "&gt;"; break;
      case '"': out_ += "&quot;"; break;
      case '\'': out_ += "&#39;"; break;
      default: out_ += c;
    }
  }
}

}  // namespace cantivale::platform
