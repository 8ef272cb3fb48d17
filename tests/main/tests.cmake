add_executable(main_tests
  main/MainScript_test.cpp main/GateContent_test.cpp main/TopContent_test.cpp main/Swipe_menu_test.cpp)
target_link_libraries(main_tests PRIVATE app_components GTest::gtest_main)
# The fixture's scenes/Main.json links to the authored content/scenes/Main.json.
target_compile_definitions(main_tests PRIVATE MAIN_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/main/fixtures")
gtest_discover_tests(main_tests)
