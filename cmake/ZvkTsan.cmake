# The thread bridge and the busy dialog's tests under ThreadSanitizer (cmake/tsan), built as
# a project of their own and run as one test; a data race fails it.

include(ExternalProject)
set(ZVK_TSAN_BUILD ${CMAKE_BINARY_DIR}/tsan)
ExternalProject_Add(zvk_tsan
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/tsan
  BINARY_DIR ${ZVK_TSAN_BUILD}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DCMAKE_BUILD_TYPE=None
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")

add_test(NAME BusyDialogTsan.BridgeAndTimerRules COMMAND ${ZVK_TSAN_BUILD}/zvk_busy_tsan_test)
set_tests_properties(BusyDialogTsan.BridgeAndTimerRules PROPERTIES
  ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1")
