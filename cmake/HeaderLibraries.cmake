# coil_header_library(TARGET HEADER [PATHS DIR...] [COPY]): an INTERFACE target for a header-only
# library from a Debian package, HEADER as it is included (e.g. CLI/CLI.hpp), found in
# /usr/include or the PATHS. A cross compiler must not search /usr/include (the C library's
# headers there are Linux's), and no compiler should search a folder of another compiler's own
# headers: a cross build, or COPY, gets a copy of the header's folder alone in the build tree.
function(coil_header_library target header)
  cmake_parse_arguments(PARSE_ARGV 2 arg "COPY" "" "PATHS")
  if(TARGET ${target})
    return()
  endif()
  find_path(${target}_ROOT ${header} PATHS /usr/include ${arg_PATHS} NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${target}_ROOT)
    message(FATAL_ERROR "${header} not found: scripts/install-deps.sh installs it")
  endif()
  set(root ${${target}_ROOT})
  if(CMAKE_CROSSCOMPILING OR arg_COPY)
    get_filename_component(folder ${header} DIRECTORY)
    set(copy ${CMAKE_BINARY_DIR}/header-libraries)
    file(COPY ${root}/${folder} DESTINATION ${copy})
    set(root ${copy})
  endif()
  add_library(${target} INTERFACE)
  # SYSTEM: their own warnings are theirs.
  target_include_directories(${target} SYSTEM INTERFACE ${root})
endfunction()
