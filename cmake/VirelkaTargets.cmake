# Helpers shared by every folder's CMakeLists.txt.

include(GNUInstallDirs)

# Turns on our warnings for one of our own targets; VIRELKA_WERROR makes them errors.
function(virelka_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VIRELKA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # gcc 12 at -O3 reports overlapping memcpy inside std::string's own concatenation
  # (a known false positive in libstdc++'s headers), which would fail Release builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# virelka_library(NAME SOURCES ... [LIBS ...] [QT])
# A static library of ours with the alias splits::NAME; include paths start at
# the project root, so headers are included as "window/model/result_file.h".
function(virelka_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  add_library(splits::${name} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
  virelka_warnings(${name})
endfunction()

# Copies our sample files next to a program so that its first Open finds them.
function(virelka_copy_examples target)
  file(GLOB samples CONFIGURE_DEPENDS "${VIRELKA_EXAMPLES_DIR}/*.qlx" "${VIRELKA_EXAMPLES_DIR}/*.xml"
       "${VIRELKA_EXAMPLES_DIR}/*.csv")
  foreach(sample IN LISTS samples)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${sample}" "$<TARGET_FILE_DIR:${target}>"
      VERBATIM)
  endforeach()
endfunction()

# virelka_test(NAME SOURCES ... LIBS ... [COST SECONDS])
# One GoogleTest executable per subject, registered with CTest. Every test runs headless;
# the shared test main (tests/support/test_main.cpp) sets the rest of the environment, since
# discovered tests take only a one-element ENVIRONMENT property. COST tells a parallel ctest
# without timings of an earlier run (a fresh clone) to start these tests first: roughly the
# seconds of the slowest of them under the sanitizers, so that it does not end the run alone.
function(virelka_test name)
  cmake_parse_arguments(ARG "" "COST" "SOURCES;LIBS" ${ARGN})
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} splits::test_support splits::test_main GTest::gtest)
  # Only the tests of the Qt folders may hold Qt classes of their own.
  if(VIRELKA_GUI AND CMAKE_CURRENT_SOURCE_DIR MATCHES "_qt(/|$)")
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  virelka_warnings(${name})
  virelka_test_optimization(${name})
  virelka_test_pch(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${cost})
endfunction()

# A test executable reuses the tests' precompiled header where there is one (tests/CMakeLists.txt).
function(virelka_test_pch target)
  if(TARGET test_pch)
    target_compile_options(${target} PRIVATE -fPIC)
    target_precompile_headers(${target} REUSE_FROM test_pch)
  endif()
endfunction()

# Our three programs are built into <build>/bin, where scripts and users find them.
function(virelka_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
  virelka_warnings(${target})
  install(TARGETS ${target} DESTINATION "${CMAKE_INSTALL_BINDIR}")
endfunction()
