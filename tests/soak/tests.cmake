add_executable(soak_tests soak/Soak_test.cpp)
target_link_libraries(soak_tests PRIVATE app_run platform_sdl GTest::gtest_main)
target_compile_definitions(soak_tests PRIVATE SOAK_CONTENT="${CMAKE_SOURCE_DIR}/content")
gtest_discover_tests(soak_tests)
