# The physics worlds: 2D triggers on Box2D and 3D rigid bodies on Bullet, in a headless engine.
add_executable(physics2d_tests ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld2D_test.cpp)
target_link_libraries(physics2d_tests PRIVATE platform_physics2d platform GTest::gtest_main)
target_compile_definitions(physics2d_tests PRIVATE PHYSICS_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
gtest_discover_tests(physics2d_tests)

add_executable(physics3d_tests ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld3D_test.cpp)
target_link_libraries(physics3d_tests PRIVATE platform_physics3d platform GTest::gtest_main)
target_compile_definitions(physics3d_tests PRIVATE PHYSICS_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures")
gtest_discover_tests(physics3d_tests)
