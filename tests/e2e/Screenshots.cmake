# Pictures drawn by the GL renderer in a virtual display (Xvfb, started here; one at a time): the renderer's parts and the
# showcase scene, checked for what a broken renderer gets wrong.
find_program(DG_XVFB_RUN xvfb-run)
add_executable(e2e_screenshots
  screenshots/AllocationProbe.cpp screenshots/GlFixture.cpp screenshots/Picture.cpp screenshots/RendererPictureTest.cpp screenshots/ShowcasePictureTest.cpp
  screenshots/CarPictureTest.cpp)
target_link_libraries(e2e_screenshots PRIVATE dg_app dg_test_game GTest::gtest dg_warnings)
target_include_directories(e2e_screenshots PRIVATE "${PROJECT_SOURCE_DIR}/tests")
if(DG_XVFB_RUN)
  add_test(NAME e2e_screenshots
    COMMAND ${DG_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:e2e_screenshots>)
  set_tests_properties(e2e_screenshots PROPERTIES TIMEOUT 300 ENVIRONMENT "DG_TEST=1" RESOURCE_LOCK xvfb)
endif()

# The window loop itself (its own windows): pictures after --seconds, script screenshots, no display.
add_executable(e2e_desktop_loop screenshots/DesktopLoopTest.cpp screenshots/Picture.cpp screenshots/SdlInputTest.cpp)
target_link_libraries(e2e_desktop_loop PRIVATE dg_app dg_test_game SDL2::SDL2 GTest::gtest GTest::gtest_main dg_warnings)
target_include_directories(e2e_desktop_loop PRIVATE "${PROJECT_SOURCE_DIR}/tests")
if(DG_XVFB_RUN)
  add_test(NAME e2e_desktop_loop
    COMMAND ${DG_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:e2e_desktop_loop>)
  set_tests_properties(e2e_desktop_loop PROPERTIES TIMEOUT 300 ENVIRONMENT "DG_TEST=1" RESOURCE_LOCK xvfb)
endif()
