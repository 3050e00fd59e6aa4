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

# No input may cost more than 512 MB or 2 s: the decoders and readers refuse what their
# bytes cannot hold before they allocate, and the picture budgets bound the rest.
zvk_add_fuzz_test(LabelFileFuzz.Load labelfile -rss_limit_mb=512 -timeout=2)
zvk_add_fuzz_test(ImageCodecFuzz.Decode image -rss_limit_mb=512 -timeout=2)
zvk_add_fuzz_test(LabelImageFuzz.Parse labelimage -rss_limit_mb=512 -timeout=2)
zvk_add_fuzz_test(PrintBindingFuzz.Bind binding -rss_limit_mb=512 -timeout=2)
