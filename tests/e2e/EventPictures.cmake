# The events in pictures (events_*.png under pictures-1280x720 in this build folder): the offer, the
# count-down, a time trial with its checkpoint and clock, the result screen and a speed camera's capture shot;
# and a drift run under way (drift_run.png).
find_program(DG_XVFB_RUN xvfb-run)
if(DG_XVFB_RUN)
  add_test(NAME e2e_event_pictures
    COMMAND ${DG_XVFB_RUN} -a -s "-screen 0 1280x720x24" "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
      $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/events.script" 1280x720)
  set_tests_properties(e2e_event_pictures PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb)
  add_test(NAME e2e_drift_run_picture
    COMMAND ${DG_XVFB_RUN} -a -s "-screen 0 1280x720x24" "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
      $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/drift_run.script" 1280x720)
  set_tests_properties(e2e_drift_run_picture PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb)
endif()
