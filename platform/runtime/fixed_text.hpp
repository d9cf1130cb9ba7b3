// Texts that only code may write into the render tree: tag and attribute names
// (FixedName) and raw markup (FixedMarkup). Their constructors are consteval,
// so a runtime string -- data from the backend, a typed name -- can never be
// passed where markup or a name is expected; it does not compile.
//
//   b.OpenElement("button");            // FixedName from a literal
//   b.Attribute("aria-label", label);   // the value is data and gets escaped
//   b.Markup("<svg viewBox=\"0 0 4 4\"><path d=\"M0 0h4\"/></svg>");
//
// Markup that code assembles from numbers at run time (a drawing computed
// once) goes through BuiltMarkup instead, which says so at the call site.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cantivale::platform {

namespace detail {

constexpr bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Throwing here makes the consteval call ill-formed: a bad name is a compile error.
constexpr std::string_view CheckName(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("empty name");
  for (char c : name) {
    if (!IsNameChar(c)) throw std::invalid_argument("not a tag or attribute name");
  }
  // Inline script handlers and the attributes the renderer writes itself are off limits.
  if (StartsWithIgnoreCase(name, "on") || StartsWithIgnoreCase(name, "data-on-") ||
      StartsWithIgnoreCase(name, "data-stop-") || StartsWithIgnoreCase(name, "data-prevent-") ||
      StartsWithIgnoreCase(name, "data-key") || (name.size() == 6 && StartsWithIgnoreCase(name, "data-n"))) {
    throw std::invalid_argument("reserved attribute name");
  }
  return name;
}

}  // namespace detail

// A tag or attribute name written in the code.
class FixedName {
 public:
  template <std::size_t N>
  consteval FixedName(const char (&name)[N]) : name_(detail::CheckName(std::string_view(name, N - 1))) {}
  consteval FixedName(std::string_view name) : name_(detail::CheckName(name)) {}

  constexpr std::string_view View() const { return name_; }

  friend constexpr bool operator==(const FixedName& a, const FixedName& b) { return a.name_ == b.name_; }

 private:
  std::string_view name_;
};

// A markup fragment written in the code.
class FixedMarkup {
 public:
  template <std::size_t N>
  consteval FixedMarkup(const char (&markup)[N]) : markup_(markup, N - 1) {}
  consteval FixedMarkup(std::string_view markup) : markup_(markup) {}

  constexpr std::string_view View() const { return markup_; }

 private:
  std::string_view markup_;
};

// Markup assembled by code at run time from values the code controls (numbers,
// fixed pieces), never from data. Built once and shared by every render.
class BuiltMarkup {
 public:
  explicit BuiltMarkup(std::string markup) : markup_(std::make_shared<const std::string>(std::move(markup))) {}

  std::string_view View() const { return *markup_; }
  const std::shared_ptr<const std::string>& Shared() const { return markup_; }

 private:
  std::shared_ptr<const std::string> markup_;
};

}  // namespace cantivale::platform
