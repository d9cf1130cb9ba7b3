# Include folders that each show one part of the source tree. A library
# exports only its own part, so a source reaches another layer's headers only
# through a layer its target links, and an include the wrong way does not
# compile. Every include keeps its full spelling ("core/song.hpp"): the folder
# <build>/headers/core holds nothing but a link named core to the core sources.
set(CANTIVALE_HEADERS ${PROJECT_BINARY_DIR}/headers)

# cantivale_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <path> [EXCLUDE <entry>...])
# Lets <target> (and, unless PRIVATE, whatever links it) include "<path>/..."
# where <path> is a folder or a header of the source tree; EXCLUDEd entries of
# the folder stay out of reach.
function(cantivale_headers target scope path)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "EXCLUDE")
  string(REPLACE "/" "-" name "${path}")
  set(root ${CANTIVALE_HEADERS}/${name})
  set(link ${root}/${path})
  file(REMOVE_RECURSE ${root})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(arg_EXCLUDE)
    file(MAKE_DIRECTORY ${link})
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${path} ${PROJECT_SOURCE_DIR}/${path}/*)
    list(REMOVE_ITEM entries ${arg_EXCLUDE})
    foreach(entry IN LISTS entries)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path}/${entry} ${link}/${entry} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${link} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# cantivale_headers_of(<target> <library>...)
# Lets <target> include what the libraries export, without linking them.
function(cantivale_headers_of target)
  foreach(library IN LISTS ARGN)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()
