# coil_header_library(TARGET HEADER): an INTERFACE target for a header-only library from a Debian
# package (HEADER as it is included, e.g. CLI/CLI.hpp), for the native and the Windows build alike.
# Debian puts such headers in /usr/include, which a cross compiler must not search (the C
# library's headers there are Linux's): a cross build gets a copy of the header's folder alone in
# its build tree.
function(coil_header_library target header)
  if(TARGET ${target})
    return()
  endif()
  find_path(${target}_ROOT ${header} PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${target}_ROOT)
    message(FATAL_ERROR "${header} not found: scripts/install-deps.sh installs it")
  endif()
  set(root ${${target}_ROOT})
  if(CMAKE_CROSSCOMPILING)
    get_filename_component(folder ${header} DIRECTORY)
    set(copy ${CMAKE_BINARY_DIR}/header-libraries)
    file(COPY ${root}/${folder} DESTINATION ${copy})
    set(root ${copy})
  endif()
  add_library(${target} INTERFACE)
  # SYSTEM: their own warnings are theirs.
  target_include_directories(${target} SYSTEM INTERFACE ${root})
endfunction()
