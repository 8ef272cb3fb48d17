# The app: its flags, scripts, the tour, and the real executable driven end to end (headless with
# a script, and in a real window under Xvfb clicked with xdotool).
add_executable(app_tests app/Confinement_test.cpp app/RunOptions_test.cpp app/Script_test.cpp app/Tour_test.cpp app/EndToEnd_test.cpp)
target_include_directories(app_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(app_tests PRIVATE app_run GTest::gtest_main)
target_compile_definitions(app_tests PRIVATE
  APP_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/app/fixtures"
  AV_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/av/fixtures"
  SPRITE_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/media/fixtures/sprite.png"
  BOOKPAL_EXE="$<TARGET_FILE:bookpal>")
add_dependencies(app_tests bookpal)
gtest_discover_tests(app_tests PROPERTIES
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sdl/lsan.supp:print_suppressions=0")
