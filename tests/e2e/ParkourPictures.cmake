# A parkour run in a window: the script checks the car is up on the course when the picture is taken; the
# picture (parkour_run.png under pictures-1280x720 in this build folder) is for looking at.
find_program(DG_XVFB Xvfb)
if(DG_XVFB)
  add_test(NAME e2e_parkour_picture
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/with-display.sh" 1280x720 "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
      $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/parkour_run.script" 1280x720)
  set_tests_properties(e2e_parkour_picture PROPERTIES TIMEOUT 300)
endif()
