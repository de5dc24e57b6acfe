# Warnings are errors in our own code; third-party headers come in as system headers.
add_library(casino_options INTERFACE)
target_compile_options(casino_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CASINO_SANITIZE)
  target_compile_options(casino_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(casino_options INTERFACE -fsanitize=address,undefined)
  # The graphics drivers' own leaks are suppressed by name (the engine keeps them loaded).
  set(CASINO_TEST_ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp"
    CACHE INTERNAL "Environment of the tests of a sanitizer build")
else()
  set(CASINO_TEST_ENVIRONMENT "" CACHE INTERNAL "Environment of the tests")
endif()

# The fuzz build (clang only): every library carries libFuzzer's coverage hooks and both
# sanitizers; the fuzz targets alone link libFuzzer's main.
option(CASINO_FUZZ "Build the fuzz targets with libFuzzer, AddressSanitizer and UBSan" OFF)
if(CASINO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (the fuzz preset names clang-14).")
  endif()
  target_compile_options(casino_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
    # RapidJSON's member iterators compare both ways round under C++20's rewritten operators;
    # g++ accepts them, clang asks for a change in the library's header.
    -Wno-ambiguous-reversed-operator
    -fsanitize-ignorelist=${PROJECT_SOURCE_DIR}/tools/fuzz-sanitizer-ignore.txt)
  target_link_options(casino_options INTERFACE -fsanitize=address,undefined)
endif()

option(CASINO_TSAN "Build with ThreadSanitizer" OFF)
if(CASINO_TSAN)
  # Asio fences its own atomics; ThreadSanitizer cannot follow fences and says so with -Wtsan.
  target_compile_options(casino_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
  target_link_options(casino_options INTERFACE -fsanitize=thread)
endif()

# Every target of ours links this.
function(casino_target target)
  target_link_libraries(${target} PRIVATE casino_options)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# A GoogleTest executable registered with CTest.
function(casino_test name)
  if(NOT CASINO_TESTS)
    return()
  endif()
  add_executable(${name} ${ARGN})
  casino_target(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT "${CASINO_TEST_ENVIRONMENT}")
endfunction()
