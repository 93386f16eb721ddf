# The game on a read-only mount (root only; skipped elsewhere): tests/e2e/read-only/.
add_executable(e2e_leave_log read-only/LeaveLog.cpp)
target_link_libraries(e2e_leave_log PRIVATE engine dg_warnings)
add_test(NAME e2e_read_only_profile
  COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/read-only/run.sh" $<TARGET_FILE:driftgarage> $<TARGET_FILE:e2e_leave_log>
          "${CMAKE_CURRENT_SOURCE_DIR}/read-only/plays.script")
set_tests_properties(e2e_read_only_profile PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
