# The warnings of the project's own code: coil_warnings, an interface target that
# coil_use_warnings() links into every target that the project's folders define (libraries, their
# tests, the tools), and into nothing else: GoogleTest and the other libraries that we build from
# their sources keep their own flags. COIL_WERROR makes every warning an error (CI turns it on).
option(COIL_WERROR "Treat the project's warnings as errors" OFF)

add_library(coil_warnings INTERFACE)
target_compile_options(coil_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                               $<$<BOOL:${COIL_WERROR}>:-Werror>)

# coil_use_warnings(): links coil_warnings into every compiled target of the project's source
# folders, the ones below the project's source directory and added since this file was included.
function(coil_use_warnings)
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        target_link_libraries(${target} PRIVATE coil_warnings)
      endif()
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subfolder}" NORMALIZE inside)
      if(inside)
        list(APPEND folders ${subfolder})
      endif()
    endforeach()
  endwhile()
endfunction()
