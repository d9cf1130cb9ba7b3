// Where in the source a component or fragment is rendered from, taken by the
// compiler as a defaulted argument, so no call site carries a hand-written
// number and a copied line cannot take over another widget's state:
//
//   void Component(Parameters parameters = {}, CallSite site = {});
//   b.Component<Badge>({.Label = "New"});   // site = this file, line, column
//
// The compiler sees the line of a call, not who called the function that
// holds it: a helper that rendered a component at its own line would hand
// one caller's state to another (a counter that a hidden caller clicked
// turns up at the next one). So a defaulted CallSite is taken only in a
// component's Render or in a lambda (content, a handler), which the runtime
// enters itself; anywhere else it does not compile. A helper that renders
// components takes a CallSite from its caller, last and defaulted, and passes
// it on to everything it renders: each copy it passes is a place of its own
// inside the caller's.
//
//   void SettingLabel(RenderBuilder& b, std::string label, CallSite site = {}) {
//     KitText(b, kit::Typo::Subtitle2, label, {}, site);
//     KitText(b, kit::Typo::Caption, "more", {}, site);   // another place than the line above
//   }
//
// The id is a hash of file, line and column computed at compile time. Calls
// from one site in a loop share it; the renderer tells them apart by order or key.
#pragma once

#include <cstdint>
#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace cantivale::platform {

namespace detail {

// A place in the source and the name of the function around it.
class SourcePlace {
 public:
#if defined(__cpp_lib_source_location)
  consteval SourcePlace(std::source_location where = std::source_location::current(),
                        const char* function = __builtin_FUNCTION())
      : hash_(Hash(where.file_name(), where.line(), where.column())), function_(function) {}
#else
  // Standard libraries without source_location (clang 14 with libstdc++ 12).
  consteval SourcePlace(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                        unsigned column = __builtin_COLUMN(), const char* function = __builtin_FUNCTION())
      : hash_(Hash(file, line, column)), function_(function) {}
#endif

  constexpr std::uint64_t Hash() const { return hash_; }
  // Whether it is where the runtime itself renders: a Render, or a lambda
  // (GCC names a generic one with its template arguments). Clang 14 checks a
  // defaulted argument once where it is declared, outside any function, and
  // not again at the call, so there it lets everything through; GCC, which
  // builds the tests, checks each call.
  constexpr bool RendersItself() const {
    const std::string_view function = std::string_view(function_).substr(0, std::string_view(function_).find('<'));
    return function.empty() || function == "Render" || function == "operator()";
  }

  static constexpr std::uint64_t Prime = 1099511628211ull;

 private:
  // FNV-1a over the file name, then line and column.
  static consteval std::uint64_t Hash(const char* file, unsigned line, unsigned column) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char* p = file; *p != '\0'; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * Prime;
    hash = (hash ^ line) * Prime;
    return (hash ^ column) * Prime;
  }

  std::uint64_t hash_;
  const char* function_;
};

}  // namespace detail

class CallSite {
 public:
  consteval CallSite(detail::SourcePlace here = {}) : id_(here.Hash()) {
    if (!here.RendersItself()) throw "a helper that renders components takes a CallSite from its caller";
  }
  // A place inside outer: where a helper passes its caller's site on.
  constexpr CallSite(const CallSite& outer, detail::SourcePlace here = {})
      : id_((outer.id_ ^ here.Hash()) * detail::SourcePlace::Prime) {}
  CallSite& operator=(const CallSite&) = default;

  constexpr std::uint64_t Id() const { return id_; }

 private:
  std::uint64_t id_;
};

}  // namespace cantivale::platform
