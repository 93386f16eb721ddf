# Pictures drawn by the GL renderer in a virtual display: the renderer's parts and the showcase scene, checked
# for what a broken renderer gets wrong. Each test runs as a process of its own, with its own Xvfb (started
# by the process), so they run in parallel.
find_program(DG_XVFB Xvfb)
add_executable(e2e_screenshots
  screenshots/AllocationProbe.cpp screenshots/GlFixture.cpp screenshots/Picture.cpp screenshots/RendererPictureTest.cpp screenshots/ShowcasePictureTest.cpp
  screenshots/CarPictureTest.cpp screenshots/WorldPictureTest.cpp screenshots/ParkingPictureTest.cpp screenshots/GlassPictureTest.cpp
  screenshots/RacePictureTest.cpp screenshots/TrafficPictureTest.cpp
  screenshots/VirtualDisplay.cpp)
target_link_libraries(e2e_screenshots PRIVATE dg_app dg_test_game GTest::gtest dg_warnings)
target_include_directories(e2e_screenshots PRIVATE "${PROJECT_SOURCE_DIR}/tests")
if(DG_XVFB)
  gtest_discover_tests(e2e_screenshots DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "DG_TEST=1")
endif()

# The window loop itself (its own windows): pictures after --seconds, script screenshots, no display.
add_executable(e2e_desktop_loop screenshots/DesktopLoopTest.cpp screenshots/Picture.cpp screenshots/SdlInputTest.cpp
  screenshots/DisplayEnvironment.cpp screenshots/VirtualDisplay.cpp)
target_link_libraries(e2e_desktop_loop PRIVATE dg_app dg_test_game SDL2::SDL2 GTest::gtest GTest::gtest_main dg_warnings)
target_include_directories(e2e_desktop_loop PRIVATE "${PROJECT_SOURCE_DIR}/tests")
if(DG_XVFB)
  gtest_discover_tests(e2e_desktop_loop DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "DG_TEST=1")
endif()
