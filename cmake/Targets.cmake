# The sources in and below the current folder, less the entry points (main.cpp, *Main.cpp).
function(velmora_sources result)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "[Mm]ain\\.cpp$")
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# velmora_library(name [OPTIMIZED] [PUBLIC libraries...] [PRIVATE libraries...])
# Makes the current folder a library. An OPTIMIZED one is optimised in checked builds too, which keeps the
# play tests fast.
function(velmora_library name)
  cmake_parse_arguments(arg "OPTIMIZED" "" "PUBLIC;PRIVATE" ${ARGN})
  velmora_sources(sources)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  if(arg_OPTIMIZED AND VELMORA_CHECKED)
    target_compile_options(${name} PRIVATE -O1)
  endif()
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
endfunction()

# velmora_test_program(name label sources libraries...)
function(velmora_test_program name label sources)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Precompiled.h)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES LABELS ${label} TIMEOUT 900)
endfunction()

# velmora_tests(libraries...)
# Makes the current folder a test program, <folder>_tests, whose tests carry the folder's name as their label.
function(velmora_tests)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME label)
  velmora_sources(sources)
  velmora_test_program(${label}_tests ${label} "${sources}" ${ARGN})
endfunction()
