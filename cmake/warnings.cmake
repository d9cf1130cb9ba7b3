# Warnings every target of the project compiles with.
add_library(cantivale_warnings INTERFACE)
target_compile_options(cantivale_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${CANTIVALE_WERROR}>:-Werror>)
