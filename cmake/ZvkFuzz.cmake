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

# zvk_add_fuzz_test(<test> <fuzzer> <runs> [libFuzzer options...])
# Each run of the test tries the same inputs: a fixed seed and a fixed number of runs (about
# five seconds here), with a time limit only as a bound for slow machines, which then try a
# part of the same inputs. A test that passed once passes again; longer fuzzing is for runs
# by hand (fuzz/run-fuzzer.sh with other options).
function(zvk_add_fuzz_test test fuzzer runs)
  if(TARGET zvk_fuzzers)
    add_test(NAME ${test}
      COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run-fuzzer.sh ${ZVK_FUZZ_BUILD} ${fuzzer} 60 ${ZVK_TEST_FONTCONFIG}
              -seed=20261213 -runs=${runs} ${ARGN})
  else()
    add_test(NAME ${test} COMMAND sh -c "echo 'clang with libFuzzer is missing' >&2; exit 1")
  endif()
endfunction()

# No input may cost more than 512 MB, nor hang: the decoders and readers refuse what their
# bytes cannot hold before they allocate, and the picture budgets bound the rest. The time
# limit per input is wall-clock time, so it is generous enough for a machine whose cores are
# all busy; the cost of the worst inputs is measured in bench/.
zvk_add_fuzz_test(LabelFileFuzz.Load labelfile 2000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(ImageCodecFuzz.Decode image 120000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(LabelImageFuzz.Parse labelimage 80000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(PrintBindingFuzz.Bind binding 400 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(XlsxFuzz.Read xlsx 180000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(XlsFuzz.Read xls 500 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(DataSetFuzz.Read dataset 1000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(SolutionFuzz.Read solution 600 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(DataLinkFuzz.Read datalink 1000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(CatalogueFuzz.Read catalogue 5000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(PrintModeFuzz.Read printmode 5000 -rss_limit_mb=512 -timeout=30)
zvk_add_fuzz_test(PrintRecordsFuzz.SameAsTheLibrary printrecords 20000 -rss_limit_mb=512 -timeout=30)
