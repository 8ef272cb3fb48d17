# The authored Main scene (the fixture's scenes/Main.json links to content/scenes/Main.json) over
# small fixture resources, plus the real templates that the scene places, copied at build time
# because the resource store refuses links that lead out of its root.
set(MAIN_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/main/content)
set(MAIN_PREFABS CardItem.json CirItem.json Flashcards.json VideoScreen.json)
list(TRANSFORM MAIN_PREFABS PREPEND ${CMAKE_SOURCE_DIR}/content/resources/Prefabs/ OUTPUT_VARIABLE MAIN_PREFAB_FILES)
add_custom_target(main_test_content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/main/fixtures/content ${MAIN_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E copy ${MAIN_PREFAB_FILES} ${MAIN_CONTENT}/resources/Prefabs/
  COMMENT "Main screen test content")

add_executable(main_tests
  main/MainScript_test.cpp main/GateContent_test.cpp main/TopContent_test.cpp main/Swipe_menu_test.cpp)
target_link_libraries(main_tests PRIVATE app_components GTest::gtest_main)
target_compile_definitions(main_tests PRIVATE MAIN_CONTENT="${MAIN_CONTENT}")
add_dependencies(main_tests main_test_content)
gtest_discover_tests(main_tests)
