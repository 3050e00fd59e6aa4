# The fuzzers (fuzz/) are built with clang as a project of their own and each runs for a few
# seconds as a test. Without clang the tests are there and fail, so the gap cannot go
# unnoticed.

find_program(ZVK_CLANGXX NAMES clang++ clang++-14)
find_program(ZVK_CLANG NAMES clang clang-14)
set(ZVK_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz)
if(ZVK_CLANGXX AND ZVK_CLANG)
  include(ExternalProject)
  ExternalProject_Add(zvk_fuzzers
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
    BINARY_DIR ${ZVK_FUZZ_BUILD}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZVK_CLANGXX} -DCMAKE_C_COMPILER=${ZVK_CLANG} -DCMAKE_BUILD_TYPE=None
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
endif()

# zvk_add_fuzz_test(<test> <fuzzer> [libFuzzer options...])
function(zvk_add_fuzz_test test fuzzer)
  if(TARGET zvk_fuzzers)
    add_test(NAME ${test}
      COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run-fuzzer.sh ${ZVK_FUZZ_BUILD} ${fuzzer} 5 ${ZVK_TEST_FONTCONFIG} ${ARGN})
  else()
    add_test(NAME ${test} COMMAND sh -c "echo 'clang with libFuzzer is missing' >&2; exit 1")
  endif()
endfunction()

zvk_add_fuzz_test(LabelFileFuzz.Load labelfile -rss_limit_mb=2048 -timeout=20)
# The largest picture the decoders accept is 2^27 pixels (512 MB a frame): memory beyond a
# few such buffers and the sanitizers' share means a decoder went past its limits. A GIF
# may rightly ask for a screen that large in a few bytes, and composing it under the
# sanitizers takes about ten seconds on a slow machine, hence the generous timeout.
zvk_add_fuzz_test(ImageCodecFuzz.Decode image -rss_limit_mb=2560 -timeout=60)
zvk_add_fuzz_test(LabelImageFuzz.Parse labelimage -rss_limit_mb=2048)
zvk_add_fuzz_test(PrintBindingFuzz.Bind binding -rss_limit_mb=2048 -timeout=20)
