option(VELMORA_CHECKED "Build with sanitizers, and treat warnings as errors" OFF)
set(VELMORA_SANITIZER "address,undefined" CACHE STRING
  "The sanitizers of a checked build: address,undefined, or thread to look for data races")
option(VELMORA_TESTS "Build the tests" OFF)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR
    "g++ ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines: a temporary inside a co_await is destroyed "
    "twice. Use clang 19, as the presets do.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Scores are defined in single precision, so a multiply and an add must not be fused.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers)
# With clang, std::stable_sort of this standard library trips over a deprecation inside the library itself.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=lld-19)

if(VELMORA_CHECKED)
  add_compile_options(-Werror -gline-tables-only -fsanitize=${VELMORA_SANITIZER} -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${VELMORA_SANITIZER})
endif()
