# The HUD mid-drift at noon and at night, in a phone's wide window and a desktop one: the script checks the
# pop-up is up when each picture is taken; the pictures (hud_drift_*.png in this build folder) are for looking at.
find_program(DG_XVFB Xvfb)
if(DG_XVFB)
  foreach(size 1280x720 2340x1080)
    add_test(NAME e2e_hud_pictures_${size}
      COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/with-display.sh" ${size} "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
        $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/hud_drift.script" ${size})
    set_tests_properties(e2e_hud_pictures_${size} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
