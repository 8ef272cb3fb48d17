# The rhythm touch game, headless, on the real scene Game1, its item template, the game pictures
# and sound effects of content/ (copied at build time: the store refuses links) and a small
# fixture content file with its word pictures and sounds.
set(RHYTHM_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/rhythm/content)
add_custom_target(rhythm_test_content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/rhythm/fixtures/content ${RHYTHM_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/scenes/Game1.json ${RHYTHM_CONTENT}/scenes/
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RHYTHM_CONTENT}/resources/Prefabs
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/content/resources/Prefabs/TabItem.json ${RHYTHM_CONTENT}/resources/Prefabs/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/resources/game ${RHYTHM_CONTENT}/resources/game
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/resources/sfx ${RHYTHM_CONTENT}/resources/sfx
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/resources/ui ${RHYTHM_CONTENT}/resources/ui
  COMMENT "Rhythm game test content")

add_executable(rhythm_tests
  rhythm/RhythmTouch_test.cpp rhythm/RhythmTouchGameView_test.cpp rhythm/ItemCollider_test.cpp
  rhythm/RhythmGra_test.cpp rhythm/RhythmTouchTop_test.cpp)
target_include_directories(rhythm_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(rhythm_tests PRIVATE app_components GTest::gtest_main)
target_compile_definitions(rhythm_tests PRIVATE RHYTHM_CONTENT="${RHYTHM_CONTENT}")
add_dependencies(rhythm_tests rhythm_test_content)
gtest_discover_tests(rhythm_tests)
