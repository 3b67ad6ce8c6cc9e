# coil_split_debug(TARGET): once TARGET is linked, moves its debug information (most of it the
# static run-times') into <module>.debug beside it and leaves the module stripped, with a
# .gnu_debuglink to that file, by which gdb finds it. What the build leaves, and so what the tests
# load and the package ships, is the stripped module; the .debug file stays in the build.
function(coil_split_debug target)
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "coil_split_debug: no objcopy for ${target}")
  endif()
  set(module $<TARGET_FILE:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${module} ${module}.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${module}.debug ${module}
    VERBATIM)
endfunction()
