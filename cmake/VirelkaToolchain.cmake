# The linker and the amount of debug information, shared by every target of a build.

include(CheckLinkerFlag)

# lld links our test executables several times faster than the default linker of gcc and
# clang; an empty VIRELKA_LINKER (or a machine without it) keeps the compiler's default.
set(VIRELKA_LINKER "lld" CACHE STRING "Linker passed as -fuse-ld= (lld, mold, gold, bfd); empty: the compiler's default")
if(VIRELKA_LINKER)
  check_linker_flag(CXX "-fuse-ld=${VIRELKA_LINKER}" VIRELKA_LINKER_WORKS_${VIRELKA_LINKER})
  if(VIRELKA_LINKER_WORKS_${VIRELKA_LINKER})
    add_link_options("-fuse-ld=${VIRELKA_LINKER}")
  else()
    message(STATUS "Linker ${VIRELKA_LINKER} not usable here; linking with the compiler's default")
  endif()
endif()

# full: the build type's own -g. lines: file, line and function only (gcc -g1, clang
# -gline-tables-only), which is all a backtrace or a sanitizer report needs, at a fraction of
# the compile time; the builds that only run tests use it.
set(VIRELKA_DEBUG_INFO "full" CACHE STRING "Debug information of builds with -g: full or lines")
set_property(CACHE VIRELKA_DEBUG_INFO PROPERTY STRINGS full lines)
if(VIRELKA_DEBUG_INFO STREQUAL "lines")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gline-tables-only>)
  else()
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
  endif()
elseif(NOT VIRELKA_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "VIRELKA_DEBUG_INFO must be full or lines, not '${VIRELKA_DEBUG_INFO}'")
endif()

# ON: the targets that mark themselves with virelka_unity_build() compile as one unit: a
# shorter build from scratch (the builds of scripts/test), a longer rebuild after an edit.
option(VIRELKA_UNITY_BUILD "Compile the targets that allow it as one unit each" OFF)
function(virelka_unity_build target)
  if(VIRELKA_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()

# The optimisation of the tests' own code in optimised builds, e.g. -O1; empty: the build
# type's. The code under test keeps the build type's optimisation either way.
set(VIRELKA_TEST_OPTIMIZATION "" CACHE STRING "Optimisation of the tests' own code in optimised builds (e.g. -O1); empty: the build type's")
function(virelka_test_optimization target)
  if(VIRELKA_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${VIRELKA_TEST_OPTIMIZATION}>)
  endif()
endfunction()
