# Shared compile settings and the helper that declares a test binary beside its library.

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Line tables are all a sanitizer report needs; fuller debug information makes the test
# build's objects and links several times larger. The gold linker links them faster.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-g1)
endif()
add_link_options(-fuse-ld=gold)
# The test build is where every change is built first: a warning stops it there.
if(ZVK_TESTS)
  add_compile_options(-Werror)
endif()
# GCC 12 optimising std::string's inlined copies sees overlaps no input can make (its own
# known false positive): there the restrict warning is left to other compilers and builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13 AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_options(-Wno-restrict)
endif()

if(ZVK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The top of the source tree, also when a project of its own (fuzz/) includes this file.
get_filename_component(ZVK_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

# Folder with the read-only assets when the program runs from the build tree.
set(ZVK_SOURCE_RESOURCES "${ZVK_SOURCE_ROOT}/resources")

# Font configuration every test measures text with: the program's own, so measurements
# do not depend on the machine's font settings.
set(ZVK_TEST_FONTCONFIG "${ZVK_SOURCE_RESOURCES}/fonts/fonts.conf")

# Where the tests of the installed program find this build installed: the test
# Install.IntoTheTestPrefix (packaging/) installs it there first, for the tests that ask
# for the fixture zvk_installed.
set(ZVK_TEST_PREFIX "${CMAKE_BINARY_DIR}/test-install")

# zvk_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <resource>]
#              [FIXTURE <fixture>])
# One GoogleTest binary; each test case becomes a CTest test that runs with a private
# ZVKLOCAL_HOME so nothing touches the user's data, and with the program's fonts. Tests
# that need a fixed resource (a well-known port) name it, so CTest runs them one at a time.
# Binaries named *_xvfb_test (windows under a private X server) run one case at a time.
# A FIXTURE is a CTest fixture the cases need set up first (zvk_installed: this build
# installed into ZVK_TEST_PREFIX).
function(zvk_add_test name)
  if(NOT ZVK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK;FIXTURE" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zvk_testsupport GTest::gtest GTest::gtest_main)
  # Discovered tests receive their properties through several list expansions that split
  # any multi-variable ENVIRONMENT value apart, so each variable takes a property of its own.
  if(ARG_ENVIRONMENT)
    message(FATAL_ERROR "zvk_add_test(${name}): ENVIRONMENT cannot reach discovered tests; set variables in the test")
  endif()
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  # Windows driven through a private X server wait for the server, the window manager and
  # the toolkit; on a machine busy with other tests those waits run out. They run alone.
  if(name MATCHES "_xvfb_test$" OR name STREQUAL "zvk_guirig_test")
    list(APPEND lock RUN_SERIAL TRUE)
  endif()
  if(ARG_FIXTURE)
    list(APPEND lock FIXTURES_REQUIRED ${ARG_FIXTURE})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "ZVKLOCAL_HOME=${CMAKE_BINARY_DIR}/test-home/${name}"
      ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${ZVK_TEST_FONTCONFIG}"
      ${lock})
endfunction()

# Includes name their file from the top of the tree ("base/Md5.h"), so an include line
# tells which layer a file comes from. Each layer is reachable only through its own
# include root: a folder in the build tree holding one link to the layer's sources. A
# layer's targets see the roots of the layers below it and no others, so an include that
# climbs the layers does not compile (scripts/check-layers.py says the same before a build).
set(ZVK_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include-roots")
foreach(layer base platform core designer addin addin-setup packaging testsupport bench fuzz)
  file(MAKE_DIRECTORY "${ZVK_INCLUDE_ROOTS}/${layer}")
  file(CREATE_LINK "${ZVK_SOURCE_ROOT}/${layer}" "${ZVK_INCLUDE_ROOTS}/${layer}/${layer}" SYMBOLIC)
endforeach()

# The layers and what each may include, lowest first.
set(ZVK_LAYER_base base)
set(ZVK_LAYER_platform base platform)
set(ZVK_LAYER_core base platform core)
set(ZVK_LAYER_designer base platform core designer)
set(ZVK_LAYER_addin base platform core addin)
set(ZVK_LAYER_addin-setup base addin-setup)
set(ZVK_LAYER_packaging base platform core packaging testsupport)
set(ZVK_LAYER_bench base platform core designer bench testsupport)
set(ZVK_LAYER_fuzz base platform core designer fuzz testsupport)

# zvk_layer(<layer>): every target made from here down belongs to <layer> and sees only the
# include roots it may use. Called once at the top of each layer's folder.
function(zvk_layer layer)
  if(NOT DEFINED ZVK_LAYER_${layer})
    message(FATAL_ERROR "zvk_layer: unknown layer ${layer}")
  endif()
  set(target zvk_layer_${layer})
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE)
    foreach(allowed IN LISTS ZVK_LAYER_${layer})
      target_include_directories(${target} INTERFACE "${ZVK_INCLUDE_ROOTS}/${allowed}")
    endforeach()
  endif()
  link_libraries(${target})
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt, so a
# new library or tool folder needs no edit of its parent. Targets may name each other in
# any order; CMake resolves them when it generates the build.
function(zvk_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
