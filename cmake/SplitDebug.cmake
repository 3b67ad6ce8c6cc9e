# coil_split_debug(TARGET VARIABLE): a stripped copy of the module that TARGET builds, made in
# stripped/ of the current build folder under the module's own file name, with its debug
# information (most of it the static run-times') in <name>.debug beside it, to which the copy's
# .gnu_debuglink points (gdb finds it there). Sets VARIABLE to the copy's path. The module that the
# build's tests load stays as it was linked; the package ships the copy.
function(coil_split_debug target variable)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "coil_split_debug: no objcopy for ${target}")
  endif()
  get_target_property(type ${target} TYPE)
  set(kind EXECUTABLE)
  if(type STREQUAL "MODULE_LIBRARY")
    set(kind SHARED_MODULE)
  endif()
  foreach(part PREFIX OUTPUT_NAME SUFFIX)
    get_target_property(${part} ${target} ${part})
  endforeach()
  if(NOT OUTPUT_NAME)
    set(OUTPUT_NAME ${target})
  endif()
  if(PREFIX STREQUAL "PREFIX-NOTFOUND")
    set(PREFIX "${CMAKE_${kind}_PREFIX}")
  endif()
  if(SUFFIX STREQUAL "SUFFIX-NOTFOUND")
    set(SUFFIX "${CMAKE_${kind}_SUFFIX}")
  endif()
  set(stripped ${CMAKE_CURRENT_BINARY_DIR}/stripped/${PREFIX}${OUTPUT_NAME}${SUFFIX})
  add_custom_command(OUTPUT ${stripped} ${stripped}.debug
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> ${stripped}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${stripped}.debug
            $<TARGET_FILE:${target}> ${stripped}
    DEPENDS ${target}
    COMMENT "Stripping ${PREFIX}${OUTPUT_NAME}${SUFFIX}, its debug information beside it"
    VERBATIM)
  add_custom_target(${target}_stripped ALL DEPENDS ${stripped})
  set(${variable} ${stripped} PARENT_SCOPE)
endfunction()
