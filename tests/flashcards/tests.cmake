# The flash-card deck, headless, on a small fixture content folder that takes the deck's real
# templates from content/resources/Prefabs (copied at build time: the store refuses links).
set(FLASHCARDS_CONTENT ${CMAKE_CURRENT_BINARY_DIR}/flashcards/content)
set(FLASHCARDS_PREFABS CardItem.json CirItem.json Flashcards.json)
list(TRANSFORM FLASHCARDS_PREFABS PREPEND ${CMAKE_SOURCE_DIR}/content/resources/Prefabs/ OUTPUT_VARIABLE FLASHCARDS_PREFAB_FILES)
add_custom_target(flashcards_test_content
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/flashcards/fixtures/content ${FLASHCARDS_CONTENT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FLASHCARDS_CONTENT}/resources/Prefabs
  COMMAND ${CMAKE_COMMAND} -E copy ${FLASHCARDS_PREFAB_FILES} ${FLASHCARDS_CONTENT}/resources/Prefabs/
  COMMENT "Flash-card test content")

add_executable(flashcards_tests flashcards/FlashCard_test.cpp flashcards/Card_test.cpp)
target_include_directories(flashcards_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(flashcards_tests PRIVATE app_components GTest::gtest_main)
target_compile_definitions(flashcards_tests PRIVATE FLASHCARDS_CONTENT="${FLASHCARDS_CONTENT}")
add_dependencies(flashcards_tests flashcards_test_content)
gtest_discover_tests(flashcards_tests)
