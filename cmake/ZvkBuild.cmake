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

# Test binaries: one per layer for the tests that need no display, and one for every test
# that drives windows on a private X server. zvk_test_binaries() makes them before the
# layers are added; zvk_add_test() puts a group of test sources into the right one;
# zvk_discover_tests() turns each group's cases into CTest tests once every layer is in.
set(ZVK_TEST_BINARY_LAYERS testsupport base platform core designer addin packaging)
set(ZVK_XVFB_TEST_BINARY zvk_xvfb_tests)

function(zvk_test_binaries)
  if(NOT ZVK_TESTS)
    return()
  endif()
  foreach(layer IN LISTS ZVK_TEST_BINARY_LAYERS)
    add_executable(zvk_${layer}_tests)
    target_link_libraries(zvk_${layer}_tests PRIVATE zvk_testsupport GTest::gtest GTest::gtest_main)
  endforeach()
  add_executable(${ZVK_XVFB_TEST_BINARY})
  target_link_libraries(${ZVK_XVFB_TEST_BINARY} PRIVATE zvk_testsupport GTest::gtest GTest::gtest_main)
  # Every test case starts its binary afresh. A position-independent binary this large spends
  # a good part of that start relocating the sanitizers' data, so the test binaries are
  # linked at a fixed address.
  foreach(layer IN LISTS ZVK_TEST_BINARY_LAYERS ITEMS xvfb)
    target_link_options(zvk_${layer}_tests PRIVATE -no-pie)
    # The test code itself carries no check records: its undefined behaviour stops the case
    # at the fault instead of printing a report, and its globals get no red zones. Every
    # case's start registers those records and every exit walks them for leaks; the product
    # code keeps the full checks. Libraries nothing refers to are not loaded.
    if(ZVK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(zvk_${layer}_tests PRIVATE --param=asan-globals=0 -fsanitize-undefined-trap-on-error)
      target_link_options(zvk_${layer}_tests PRIVATE -Wl,--as-needed)
    endif()
  endforeach()
  # Each binary sees the include roots of the layers its tests come from.
  zvk_layer_includes(zvk_testsupport_tests demos)
  zvk_layer_includes(zvk_base_tests base)
  zvk_layer_includes(zvk_platform_tests platform)
  zvk_layer_includes(zvk_core_tests core)
  zvk_layer_includes(zvk_designer_tests designer)
  zvk_layer_includes(zvk_addin_tests addin)
  zvk_layer_includes(zvk_addin_tests addin-setup)
  zvk_layer_includes(zvk_packaging_tests packaging)
  foreach(layer platform designer addin packaging demos)
    zvk_layer_includes(${ZVK_XVFB_TEST_BINARY} ${layer})
  endforeach()
endfunction()

# zvk_add_test(<group> SOURCES <files...> LIBS <targets...> [DEFINITIONS <defs...>]
#              [DEPENDS <targets...>] [RESOURCE_LOCK <resource>] [FIXTURE <fixture>])
# A group of test sources in the test binary of the current layer, or in the X server
# binary when the group's name ends in _xvfb_test. DEFINITIONS apply to the group's own
# sources; DEPENDS are targets (programs the tests start) built before the binary. Each
# test case becomes a CTest test that runs with a private ZVKLOCAL_HOME per group, so
# nothing touches the user's data, and with the program's fonts. Groups that need a fixed
# resource (a well-known port) name it, so CTest runs them one at a time; window tests run
# alone. A FIXTURE is a CTest fixture the cases need set up first (zvk_installed: this
# build installed into ZVK_TEST_PREFIX).
function(zvk_add_test group)
  if(NOT ZVK_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK;FIXTURE" "SOURCES;LIBS;DEFINITIONS;DEPENDS;ENVIRONMENT" ${ARGN})
  # Discovered tests receive their properties through several list expansions that split
  # any multi-variable ENVIRONMENT value apart, so each variable takes a property of its own.
  if(ARG_ENVIRONMENT)
    message(FATAL_ERROR "zvk_add_test(${group}): ENVIRONMENT cannot reach discovered tests; set variables in the test")
  endif()
  if(group MATCHES "_xvfb_test$")
    set(binary ${ZVK_XVFB_TEST_BINARY})
  elseif(ZVK_CURRENT_LAYER STREQUAL "addin-setup")
    set(binary zvk_addin_tests)
  elseif(ZVK_CURRENT_LAYER STREQUAL "demos")
    set(binary zvk_testsupport_tests)
  elseif(ZVK_CURRENT_LAYER)
    set(binary zvk_${ZVK_CURRENT_LAYER}_tests)
  else()
    message(FATAL_ERROR "zvk_add_test(${group}): not inside a layer")
  endif()
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE)
    list(APPEND sources "${source}")
  endforeach()
  target_sources(${binary} PRIVATE ${sources})
  if(ARG_LIBS)
    target_link_libraries(${binary} PRIVATE ${ARG_LIBS})
  endif()
  if(ARG_DEFINITIONS)
    set_property(SOURCE ${sources} TARGET_DIRECTORY ${binary} APPEND PROPERTY COMPILE_DEFINITIONS ${ARG_DEFINITIONS})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${binary} ${ARG_DEPENDS})
  endif()
  # The group's test suites and cases, from which the filter that picks its cases out of the
  # shared binary is made.
  set(suites)
  set(cases)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*[A-Z_]+[ \t]*\\([ \t]*([A-Za-z0-9_]+)[ \t]*,[ \t]*([A-Za-z0-9_]*)")
        list(APPEND suites ${CMAKE_MATCH_1})
        if(CMAKE_MATCH_2)
          list(APPEND cases "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(NOT suites)
    message(FATAL_ERROR "zvk_add_test(${group}): no test suite found in its sources")
  endif()
  set(props ENVIRONMENT "ZVKLOCAL_HOME=${CMAKE_BINARY_DIR}/test-home/${group}")
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  # Windows driven through a private X server wait for the server, the window manager and
  # the toolkit; on a machine busy with other tests those waits run out. They run alone.
  if(binary STREQUAL ZVK_XVFB_TEST_BINARY)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(ARG_FIXTURE)
    list(APPEND props FIXTURES_REQUIRED ${ARG_FIXTURE})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZVK_TEST_GROUPS_${binary} ${group})
  set_property(GLOBAL PROPERTY ZVK_TEST_SUITES_${group} ${suites})
  set_property(GLOBAL PROPERTY ZVK_TEST_CASES_${group} ${cases})
  set_property(GLOBAL PROPERTY ZVK_TEST_PROPERTIES_${group} ${props})
endfunction()

# The gtest filter of a group: its suites whole, plain, typed (Suite/0) and parameterised
# (Prefix/Suite), except for suites that other groups of the binary share, whose cases are
# named one by one.
function(zvk_group_filter out group shared)
  get_property(suites GLOBAL PROPERTY ZVK_TEST_SUITES_${group})
  get_property(cases GLOBAL PROPERTY ZVK_TEST_CASES_${group})
  set(patterns)
  foreach(suite IN LISTS suites)
    if(suite IN_LIST shared)
      foreach(case IN LISTS cases)
        if(case MATCHES "^${suite}\\.(.*)$")
          list(APPEND patterns "${case}" "${case}/*" "*/${case}" "*/${case}/*" "${suite}/*.${CMAKE_MATCH_1}")
        endif()
      endforeach()
    else()
      list(APPEND patterns "${suite}.*" "${suite}/*" "*/${suite}.*" "*/${suite}/*")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# The cases of `binary` that `filter` selects, with the test properties that follow.
function(zvk_discover binary filter)
  gtest_discover_tests(${binary}
    TEST_FILTER "${filter}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ${ARGN}
      ENVIRONMENT_MODIFICATION "FONTCONFIG_FILE=set:${ZVK_TEST_FONTCONFIG}")
endfunction()

# One discovery per group, and a last one per binary for any case no group's filter names,
# so a case the scan misses still runs.
function(zvk_discover_tests)
  if(NOT ZVK_TESTS)
    return()
  endif()
  foreach(binary IN LISTS ZVK_TEST_BINARY_LAYERS ITEMS xvfb)
    set(binary zvk_${binary}_tests)
    get_property(groups GLOBAL PROPERTY ZVK_TEST_GROUPS_${binary})
    set(seen)
    set(shared)
    foreach(group IN LISTS groups)
      get_property(suites GLOBAL PROPERTY ZVK_TEST_SUITES_${group})
      foreach(suite IN LISTS suites)
        if(suite IN_LIST seen)
          list(APPEND shared ${suite})
        endif()
      endforeach()
      list(APPEND seen ${suites})
    endforeach()
    set(all)
    foreach(group IN LISTS groups)
      get_property(props GLOBAL PROPERTY ZVK_TEST_PROPERTIES_${group})
      zvk_group_filter(filter ${group} "${shared}")
      list(APPEND all "${filter}")
      zvk_discover(${binary} "${filter}" ${props})
    endforeach()
    list(JOIN all ":" filter)
    set(props ENVIRONMENT "ZVKLOCAL_HOME=${CMAKE_BINARY_DIR}/test-home/${binary}")
    if(binary STREQUAL ZVK_XVFB_TEST_BINARY)
      list(APPEND props RUN_SERIAL TRUE)
    endif()
    zvk_discover(${binary} "-${filter}" ${props})
  endforeach()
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
set(ZVK_LAYER_testsupport base platform testsupport)
set(ZVK_LAYER_packaging base platform core packaging testsupport)
set(ZVK_LAYER_bench base platform core designer bench testsupport)
set(ZVK_LAYER_fuzz base platform core designer fuzz testsupport)
# The demonstration windows and the dialog gallery: test code that opens the designer's windows.
set(ZVK_LAYER_demos base platform core designer testsupport)

# zvk_layer(<layer>): every target made from here down belongs to <layer> and sees only the
# include roots it may use. Called once at the top of each layer's folder.
macro(zvk_layer layer)
  if(NOT DEFINED ZVK_LAYER_${layer})
    message(FATAL_ERROR "zvk_layer: unknown layer ${layer}")
  endif()
  foreach(allowed IN LISTS ZVK_LAYER_${layer})
    include_directories("${ZVK_INCLUDE_ROOTS}/${allowed}")
  endforeach()
  set(ZVK_CURRENT_LAYER ${layer})
endmacro()

# zvk_layer_includes(<target> <layer>): the include roots of <layer> for one target made
# outside the layer's folder (the test binaries).
function(zvk_layer_includes target layer)
  foreach(allowed IN LISTS ZVK_LAYER_${layer})
    target_include_directories(${target} PRIVATE "${ZVK_INCLUDE_ROOTS}/${allowed}")
  endforeach()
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
