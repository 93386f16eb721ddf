# The garage's purchases across processes: a new process sees a purchase, and a process killed at any
# moment of a purchase leaves no charge without what it bought.
add_test(NAME e2e_garage_two_processes
  COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/garage/two-processes.sh" $<TARGET_FILE:driftgarage>)
add_test(NAME e2e_garage_kill_during_purchase
  COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/garage/kill-during-purchase.sh" $<TARGET_FILE:driftgarage> 30)
set_tests_properties(e2e_garage_two_processes e2e_garage_kill_during_purchase PROPERTIES TIMEOUT 300)
