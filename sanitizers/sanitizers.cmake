# AddressSanitizer and UndefinedBehaviorSanitizer on every target, and the
# fuzzer's coverage instrumentation under VELMORIN_FUZZ. Included from the
# top-level file before any target exists, so that the flags reach all of them.
if(NOT (VELMORIN_SANITIZE OR VELMORIN_FUZZ))
  return()
endif()

# Any report ends the process with a failure: nothing recovers and goes on.
set(VELMORIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${VELMORIN_SANITIZER_FLAGS})
add_link_options(${VELMORIN_SANITIZER_FLAGS})

if(VELMORIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELMORIN_FUZZ needs clang++ (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback in all code; only the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The runtime options and the leak suppressions are compiled into every
# executable, so a test gets them however it is started: by ctest, by the
# test discovery at build time, or by hand. The environment still overrides.
add_library(velmorin_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
target_compile_definitions(velmorin_sanitizer_defaults PRIVATE
  VELMORIN_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:velmorin_sanitizer_defaults>)
