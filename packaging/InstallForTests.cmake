# cmake -DBUILD=<build folder> -DPREFIX=<prefix> -P InstallForTests.cmake
# Installs the build afresh into a prefix of its own, for the tests of the installed program.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed:\n${output}")
endif()
