# The engine core's tests: tweens and eases, scheduled calls, lifecycle and frame order, scene
# switching, scene files, the resource store, the XML reader, random numbers and layout.
add_executable(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/Animator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Engine_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelFit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Log_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeRef_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonCut_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Particles_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Random_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Redraw_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceStore_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneFile_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneNode_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scheduler_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Simulation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tweens_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Xml_test.cpp)
target_link_libraries(platform_tests PRIVATE platform GTest::gtest_main)
target_compile_definitions(platform_tests PRIVATE PLATFORM_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
gtest_discover_tests(platform_tests)

# The platform folders include only the layers below them.
add_test(NAME platform_layers COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
