#include "platform/runtime/html_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_update.hpp"

namespace cantivale::platform {

namespace {

constexpr std::array<std::string_view, 13> kVoidElements = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"};

constexpr std::array<EventKind, 3> kEvents = {EventKind::Click, EventKind::Input, EventKind::Change};
constexpr std::array<std::string_view, 3> kHandlerAttributes = {"data-on-click", "data-on-input", "data-on-change"};
constexpr std::array<std::string_view, 3> kStopAttributes = {"data-stop-click", "data-stop-input", "data-stop-change"};
constexpr std::array<std::string_view, 3> kPreventAttributes = {"data-prevent-click", "data-prevent-input",
                                                                "data-prevent-change"};

bool IsVoid(std::string_view tag) {
  return std::find(kVoidElements.begin(), kVoidElements.end(), tag) != kVoidElements.end();
}

// The entity for a character that escaping replaces, or an empty view.
constexpr std::string_view Entity(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
  }
}

}  // namespace

std::string_view HtmlWriter::HandlerAttribute(EventKind kind) {
  return kHandlerAttributes[static_cast<std::size_t>(kind)];
}

std::string_view HtmlWriter::StopAttribute(EventKind kind) { return kStopAttributes[static_cast<std::size_t>(kind)]; }

std::string_view HtmlWriter::PreventAttribute(EventKind kind) {
  return kPreventAttributes[static_cast<std::size_t>(kind)];
}

std::string HtmlWriter::Write(const NodeList& nodes) {
  std::string out;
  HtmlWriter(out, false).WriteNodes(nodes);
  return out;
}

std::string HtmlWriter::WritePage(const NodeList& nodes) {
  std::string out;
  HtmlWriter(out, true).WriteNodes(nodes);
  return out;
}

void HtmlWriter::Append(std::string& out, const Node& node) { HtmlWriter(out, true).WriteNode(node); }

void HtmlWriter::WriteNodes(const NodeList& nodes) {
  for (const auto& node : nodes) WriteNode(node);
}

void HtmlWriter::WriteNode(const Node& node) {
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

void HtmlWriter::WriteElement(const ElementNode& element) {
  out_ += '<';
  out_ += element.Tag;
  for (const auto& attribute : element.Attributes) WriteAttribute(attribute.Name, attribute.Value);
  for (const auto& binding : element.Events) WriteNumberAttribute(HandlerAttribute(binding.Kind), binding.HandlerId);
  for (auto kind : kEvents) {
    if (element.Stops(kind)) {
      out_ += ' ';
      out_ += StopAttribute(kind);
    }
    if (element.Prevents(kind)) {
      out_ += ' ';
      out_ += PreventAttribute(kind);
    }
  }
  if (!element.Key.empty()) WriteAttribute("data-key", element.Key);
  if (with_ids_ && element.Id != 0) WriteNumberAttribute(kElementIdAttribute, element.Id);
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

void HtmlWriter::WriteNumberAttribute(std::string_view name, std::uint64_t value) {
  char digits[20];
  auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_.append(digits, end);
  out_ += '"';
}

// Copies runs of plain characters at once; most text has nothing to escape.
void HtmlWriter::WriteEscaped(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto entity = Entity(text[i]);
    if (entity.empty()) continue;
    out_.append(text.data() + start, i - start);
    out_ += entity;
    start = i + 1;
  }
  out_.append(text.data() + start, text.size() - start);
}

}  // namespace cantivale::platform
