// Where in the source a component or fragment is rendered from, taken by the
// compiler as a defaulted argument, so no call site carries a hand-written
// number and a copied line cannot take over another widget's state:
//
//   void Component(Configure&& configure, CallSite site = {});
//   b.Component<Badge>([&](Badge& x) { ... });   // site = this file, line, column
//
// The id is a hash of file, line and column computed at compile time. Calls
// from one site in a loop share it; the renderer tells them apart by order or key.
#pragma once

#include <cstdint>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace cantivale::platform {

class CallSite {
 public:
#if defined(__cpp_lib_source_location)
  consteval CallSite(std::source_location where = std::source_location::current())
      : id_(Hash(where.file_name(), where.line(), where.column())) {}
#else
  // Standard libraries without source_location (clang 14 with libstdc++ 12).
  consteval CallSite(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                     unsigned column = __builtin_COLUMN())
      : id_(Hash(file, line, column)) {}
#endif

  constexpr std::uint64_t Id() const { return id_; }

 private:
  // FNV-1a over the file name, then line and column.
  static consteval std::uint64_t Hash(const char* file, unsigned line, unsigned column) {
    constexpr std::uint64_t prime = 1099511628211ull;
    std::uint64_t hash = 1469598103934665603ull;
    for (const char* p = file; *p != '\0'; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * prime;
    hash = (hash ^ line) * prime;
    return (hash ^ column) * prime;
  }

  std::uint64_t id_;
};

}  // namespace cantivale::platform
