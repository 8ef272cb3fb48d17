add_executable(core_tests
  core/AssetPaths_test.cpp core/BookInfo_test.cpp core/Loader_test.cpp core/AndroidExit_test.cpp core/ExitGate_test.cpp
  core/ShuffleArray_test.cpp core/NumberText_test.cpp)
target_link_libraries(core_tests PRIVATE core GTest::gtest_main)
target_compile_definitions(core_tests PRIVATE CORE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/core/fixtures")
gtest_discover_tests(core_tests)
