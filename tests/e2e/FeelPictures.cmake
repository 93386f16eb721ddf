# Moments of driving in pictures (feel_*.png under pictures-1280x720 in this build folder) and the garage at
# 4:3 and at 21:9 (garage.png under pictures-800x600 and pictures-2560x1080), each in a window of its own.
find_program(DG_XVFB Xvfb)
if(DG_XVFB)
  add_test(NAME e2e_feel_pictures
    COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/with-display.sh" 1280x720 "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
      $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/feel_moments.script" 1280x720)
  set_tests_properties(e2e_feel_pictures PROPERTIES TIMEOUT 300)
  foreach(size 800x600 2560x1080)
    add_test(NAME e2e_garage_pictures_${size}
      COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/with-display.sh" ${size} "${CMAKE_CURRENT_SOURCE_DIR}/pictures/run-pictures.sh"
        $<TARGET_FILE:driftgarage> "${CMAKE_CURRENT_SOURCE_DIR}/pictures/garage_first_menu.script" ${size})
    set_tests_properties(e2e_garage_pictures_${size} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
