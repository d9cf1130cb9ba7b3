# Warnings every target of the project compiles with.
add_library(cantivale_warnings INTERFACE)
target_compile_options(cantivale_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${CANTIVALE_WERROR}>:-Werror>
  # GCC 12 reports these from inlined Asio and libstdc++ code at -O3 only
  # (io_context's scheduler, std::string concatenation, shared_ptr in
  # aggregate tables): false positives.
  $<$<CONFIG:Release>:-Wno-null-dereference -Wno-restrict -Wno-maybe-uninitialized>)
